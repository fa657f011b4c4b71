// The whole shipped content, checked as one: every data asset loads without a problem, every id a
// record names exists, the catalogue and the events cover what the game needs, pictures exist,
// and every text key used by the data or the code has a non-empty text in every language.
#include <gtest/gtest.h>

#include "content/DataCheck.h"
#include "sim/DataAssetParser.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace
{

namespace fs = std::filesystem;
using namespace game;

// These roots come from macros, so the tests read the source tree. kSource is the parent of the
// test folder, which is why src and tools are looked up directly beneath it.
const fs::path kData = OUTBREAK_SOURCE_DATA_DIR;
const fs::path kAssets = OUTBREAK_SOURCE_ASSET_DIR;
const fs::path kSource = fs::path(OUTBREAK_TEST_DIR).parent_path();

// The same five codes, in the same order, are written out again in
// LanguageFileHasFiveCompleteLanguages, so adding a language means changing both lists.
const char* const kLanguages[] = {"en", "tr", "de", "es", "fr"};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error here, so it only shows up when the caller parses the result.
std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Turns each parser problem into a non-fatal test failure and still returns a value, so one run
// can report the problems of several assets. A failed load returns a default-constructed T, which
// means a caller may go on to report further failures that follow from the first one.
template <typename T> T LoadClean(const std::string& resource)
{
    const fs::path file = kData / (resource + ".json");
    auto result = ParseDataAsset<T>(ReadText(file), resource);
    for (const auto& problem : result.problems)
        ADD_FAILURE() << problem.ToString();
    if (!result.value)
    {
        ADD_FAILURE() << resource << " did not load";
        return T{};
    }
    return *result.value;
}

// A missing folder gives an empty list, not a failure, so loops over the result then run zero
// times. The order of a directory iteration is unspecified, so no check may depend on which
// country comes first.
std::vector<CountryData> LoadCountries()
{
    std::vector<CountryData> countries;
    const fs::path folder = kData / "Data" / "CountryData";
    if (!fs::exists(folder))
        return countries;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json")
            countries.push_back(LoadClean<CountryData>("Data/CountryData/" + entry.path().stem().string()));
    return countries;
}

// The key of a one-key template "${Key}"; empty when the text is not one.
std::string TemplateKey(const std::string& text)
{
    // The pattern is anchored at both ends and allows no closing brace inside the key. "${Day}"
    // gives "Day", while "${Day} left", "${}" and "${A}${B}" give an empty string. It is static so
    // that it is compiled once.
    static const std::regex one(R"(^\$\{([^}]+)\}$)");
    std::smatch m;
    return std::regex_match(text, m, one) ? m[1].str() : std::string();
}

// The map sorts the languages by code, so the order in which the file lists them has to be kept
// separately.
struct LanguageFile
{
    std::map<std::string, std::map<std::string, std::string>> texts; // language -> key -> text
    std::vector<std::string> order;
};

// Parsed on the first call and shared by the tests in this process. Broken JSON does not throw
// here: parse gives a discarded value, which is not an object, and the result stays empty, so key
// checks then fail for every language.
const LanguageFile& Languages()
{
    static const LanguageFile file = []
    {
        LanguageFile f;
        const auto doc =
            nlohmann::json::parse(ReadText(kData / "LanguageFiles" / "languageFile.json"), nullptr, false);
        if (!doc.is_object() || !doc.contains("result"))
            return f;
        for (const auto& entry : doc["result"])
        {
            const auto& lang = entry["lang"];
            // An entry without langKey is recorded under an empty code, and the exact comparison
            // of the order then fails.
            const std::string key = lang.value("langKey", "");
            f.order.push_back(key);
            // Two entries with the same code are merged, the later text winning for a shared key.
            // A value that is not a string makes get throw.
            for (const auto& [k, v] : lang["result"].items())
                f.texts[key][k] = v.get<std::string>();
        }
        return f;
    }();
    return file;
}

// Makes one expectation per language, so a key missing in two languages gives two failures. usedBy
// only serves the message, to lead the reader to the place that needs the key.
void ExpectKeyEverywhere(const std::string& key, const std::string& usedBy)
{
    for (const char* lang : kLanguages)
    {
        // Stands in for a language that the file lacks, so the lookup below fails as an ordinary
        // missing text and never reads through the end iterator. Both arms of the conditional are
        // const lvalues, so the table is bound without a copy.
        static const std::map<std::string, std::string> none;
        const auto found = Languages().texts.find(lang);
        const auto& table = found != Languages().texts.end() ? found->second : none;
        auto it = table.find(key);
        EXPECT_TRUE(it != table.end() && !it->second.empty())
            << "text key " << key << " (used by " << usedBy << ") has no " << lang
            << " text: add it to tools/content/texts/ui.json and run tools/content/build_content.py";
    }
}

// For fields that must be one whole key token, not literal text. The key is looked up only when
// there is one; otherwise the format failure would be followed by five more about an empty key.
void ExpectTemplate(const std::string& text, const std::string& usedBy)
{
    const std::string key = TemplateKey(text);
    EXPECT_FALSE(key.empty()) << usedBy << ": \"" << text << "\" is not a ${key} template";
    if (!key.empty())
        ExpectKeyEverywhere(key, usedBy);
}

// Unlike TemplateKey, which takes a text that is exactly one token, this returns a list, as
// scanning a whole file needs.
std::vector<std::string> FindKeys(const std::string& text)
{
    return game::FindTextKeys(text);
}

// Paths in the data are relative to the asset root. An empty path, a folder or a missing file
// gives false.
bool AssetExists(const std::string& path)
{
    return !path.empty() && fs::is_regular_file(kAssets / path);
}

TEST(ContentData, EveryAssetLoadsWithoutAProblem)
{
    // The returned values are dropped on purpose: the failures that LoadClean adds are the whole
    // check.
    LoadClean<PandemiSettingsData>("Data/PandemiSettingsData");
    LoadClean<CountrySettingsData>("Data/CountrySettingsData");
    LoadClean<AdmDecisionData>("Data/AdmDecisionData");
    LoadClean<GameEventData>("Data/GameEventData");
    LoadCountries();
}

TEST(ContentData, ToolValidatesTheShippedData)
{
    // Both paths are quoted so that spaces in them survive the shell. All output is thrown away
    // and only the exit code counts, so run the same command by hand to see which problems the
    // tool reports.
    const std::string command = std::string("\"") + OUTBREAK_TOOL_PATH + "\" validate --data \"" +
                                kData.string() + "\" > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    // A result of -1 means no child process could be started, and then there is no wait status to
    // take apart.
    ASSERT_NE(status, -1);
    // system returns a wait status, not the exit code. WEXITSTATUS has a meaning only after a
    // normal exit, so WIFEXITED must be tested first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "outbreak-tool validate reports problems";
}

TEST(ContentData, PandemicAndEconomyNumbersAreUsable)
{
    const auto pandemic = LoadClean<PandemiSettingsData>("Data/PandemiSettingsData").pandemiSettings;
    // Fatal, because the next line reads through the optional.
    ASSERT_TRUE(pandemic.activeCountrySettings.has_value());
    const auto& speeds = pandemic.activeCountrySettings->spreadStartSpeeds;
    // One speed per difficulty, matching the five names in EveryKeyTheScreensBuildHasTexts. The
    // loop below compares neighbours, so the list must rise strictly and two equal speeds fail.
    ASSERT_EQ(speeds.size(), 5u);
    for (size_t i = 1; i < speeds.size(); ++i)
        EXPECT_GT(speeds[i], speeds[i - 1]) << "each difficulty spreads faster than the one before";
    // Together the three lines demand 0 < teen < adult < elder.
    EXPECT_GT(pandemic.teenCriticalRatio, 0.0f);
    EXPECT_GT(pandemic.adultCriticalRatio, pandemic.teenCriticalRatio);
    EXPECT_GT(pandemic.elderCriticalRatio, pandemic.adultCriticalRatio);
    EXPECT_GT(pandemic.minRecoveryDay, 5);

    const auto economy = LoadClean<CountrySettingsData>("Data/CountrySettingsData").countrySettings;
    // Selling adm and buying it back must lose value, or exchanging would print money.
    const float moneyPerAdmSold =
        economy.admToMoneyExchange.secondValue / economy.admToMoneyExchange.firstValue;
    // The two pairs store their sides in opposite order, so this division is turned round to get
    // money per adm in both cases. If 1 adm sells for 100 and 150 money buys 1 adm, the ratios are
    // 100 and 150 and the check passes.
    const float moneyPerAdmBought =
        economy.moneyToAdmExchange.firstValue / economy.moneyToAdmExchange.secondValue;
    EXPECT_LT(moneyPerAdmSold, moneyPerAdmBought);
    EXPECT_LT(economy.financeExpenceIncomeRatio, 1.0f);
}

TEST(ContentData, DecisionCatalogueIsComplete)
{
    const auto catalogue = LoadClean<AdmDecisionData>("Data/AdmDecisionData").decisions;
    // The size is fixed because the ids below are built from the position, and
    // CountryOverridesNameRealDecisions compares its lists with this catalogue index by index.
    ASSERT_EQ(catalogue.size(), 12u);
    // Holds pointers into the catalogue, which is const and outlives the map, so they stay valid
    // throughout the test.
    std::map<std::string, const AdmDecision*> byId;
    for (size_t i = 0; i < catalogue.size(); ++i)
    {
        // Pads the number to two digits: index 0 gives "dec01", index 8 gives "dec09" and index 9
        // gives "dec10".
        const std::string id = (i + 1 < 10 ? "dec0" : "dec") + std::to_string(i + 1);
        EXPECT_EQ(catalogue[i]._id, id);
        byId[catalogue[i]._id] = &catalogue[i];
    }
    // The last statement of the loop sets one of these two: its conditional yields the flag
    // itself, not a copy, so the assignment lands in the chosen variable.
    bool anyStable = false;
    bool anyList = false;
    for (const auto& d : catalogue)
    {
        SCOPED_TRACE(d._id);
        ExpectTemplate(d.title, d._id + ".title");
        ExpectTemplate(d.description, d._id + ".description");
        EXPECT_TRUE(AssetExists(d.sprite)) << d.sprite;
        EXPECT_TRUE(AssetExists(d.icon)) << d.icon;
        EXPECT_GT(d.admCost, 0.0f);
        EXPECT_GT(d.admReopenCost, 0.0f);
        EXPECT_LE(d.admReopenCost, d.admCost) << "switching on again is never dearer than the first time";
        EXPECT_LT(d.economicalEffect, 0.0f) << "every measure costs the economy something";
        EXPECT_TRUE(d.pmEffect < 0.0f || d.healthCapacityEffect > 0.0f) << "a measure must help";
        // The field points from the weaker measure to the one that supersedes it. A more negative
        // pmEffect is stronger, so a decision at -0.2 may name a disabler at -0.4 but not one at
        // -0.1.
        if (!d.disablerDecisionId.empty())
        {
            EXPECT_NE(d.disablerDecisionId, d._id);
            // Must be fatal: operator[] on the map would insert a null pointer for an unknown id,
            // and the next line would read through it.
            ASSERT_TRUE(byId.count(d.disablerDecisionId)) << d.disablerDecisionId;
            // What a measure supersedes must be weaker than the measure itself.
            EXPECT_LT(byId[d.disablerDecisionId]->pmEffect, d.pmEffect);
        }
        if (!d.linkedDecisionId.empty())
        {
            // A link only has to name an existing decision; no strength is compared as it is for a
            // disabler.
            EXPECT_TRUE(byId.count(d.linkedDecisionId)) << d.linkedDecisionId;
        }
        (d.stableDecision ? anyStable : anyList) = true;
    }
    EXPECT_TRUE(anyStable && anyList) << "both sections of the decision list have decisions";
    EXPECT_EQ(byId["dec08"]->disablerDecisionId, "dec11") << "the full lockdown supersedes the curfew";
}

TEST(ContentData, EveryCountryNamesExistingDecisionsAndTexts)
{
    const auto catalogue = LoadClean<AdmDecisionData>("Data/AdmDecisionData").decisions;
    std::set<std::string> ids;
    for (const auto& d : catalogue)
        ids.insert(d._id);
    // The loop keeps the returned vector alive until it ends, so the references taken from it
    // inside the body stay valid.
    for (const auto& data : LoadCountries())
    {
        const Country& c = data.country;
        SCOPED_TRACE(c._id);
        ExpectTemplate(c.info.name, c._id + ".info.name");
        EXPECT_FALSE(c.pandemiInfo.decisionList.empty());
        // Decisions are matched by id and not by position, so a country may list them in its own
        // order.
        for (const auto& item : c.pandemiInfo.decisionList)
            EXPECT_TRUE(ids.count(item.admDecisionId))
                << "decision " << item.admDecisionId << " is not in the catalogue";
    }
}

TEST(ContentData, CountryOverridesNameRealDecisions)
{
    // The per-country decision lists that the world data script copies into the country assets.
    const auto doc = nlohmann::json::parse(
        ReadText(kSource / "tools" / "content" / "decision_overrides.json"), nullptr, false);
    // Also catches a missing or malformed file, since parse then gives a discarded value that is
    // not an object. It is fatal because the loop below needs the countries key to exist.
    ASSERT_TRUE(doc.is_object() && doc.contains("countries"));
    const auto catalogue = LoadClean<AdmDecisionData>("Data/AdmDecisionData").decisions;
    const fs::path countryFolder = kData / "Data" / "CountryData";
    // Counts over all countries. Without the final check on it, a file with no override at all
    // would pass while the number checks never ran.
    int overridden = 0;
    // The key of each entry is also the file name of the country asset without its extension.
    for (const auto& [id, entry] : doc["countries"].items())
    {
        SCOPED_TRACE(id);
        // The asset is looked for only when the folder exists, so the rest of the file can be
        // checked without the country assets.
        if (fs::exists(countryFolder))
        {
            EXPECT_TRUE(fs::exists(countryFolder / (id + ".json"))) << "no such country";
        }
        const auto& list = entry["decisionList"];
        // Each list holds one entry per decision in catalogue order. It is fatal because the loop
        // indexes the catalogue with positions from this list.
        ASSERT_EQ(list.size(), catalogue.size());
        for (size_t i = 0; i < list.size(); ++i)
        {
            EXPECT_EQ(list[i]["admDecisionId"].get<std::string>(), catalogue[i]._id);
            // An entry without the flag counts as not overriding. Only its id is checked, and its
            // numbers are left alone.
            if (!list[i].value("isOverride", false))
                continue;
            ++overridden;
            // An override obeys the same limits as the catalogue: it costs the economy something,
            // has a positive price, and reopening costs no more than the first time.
            EXPECT_LT(list[i]["economicalEffect"].get<float>(), 0.0f);
            EXPECT_GT(list[i]["admCost"].get<float>(), 0.0f);
            EXPECT_LE(list[i]["admReopenCost"].get<float>(), list[i]["admCost"].get<float>());
        }
    }
    EXPECT_GT(overridden, 0);
}

TEST(ContentData, EventsCoverEveryKindCostAndEffect)
{
    const auto events = LoadClean<GameEventData>("Data/GameEventData").events;
    ASSERT_GE(events.size(), 40u);
    // These sets gather the distinct values met across all events. Their sizes and contents are
    // compared after the loop, so coverage is judged for the whole list and not for a single
    // event.
    std::set<std::string> ids;
    std::set<GE_Type> kinds;
    std::set<GE_DecisionCostType> costs;
    std::set<GE_DecisionEffectType> effects;
    std::set<GE_DecisionEffectType> buffKinds;
    bool onceOnly = false;
    bool repeatable = false;
    int vaccineEvents = 0;
    for (const auto& e : events)
    {
        SCOPED_TRACE(e._id);
        EXPECT_TRUE(ids.insert(e._id).second) << "duplicate id";
        ExpectTemplate(e.title, e._id + ".title");
        EXPECT_TRUE(AssetExists(e.sprite)) << e.sprite;
        EXPECT_GE(e.decisions.size(), 2u);
        EXPECT_LE(e.decisions.size(), 4u);
        kinds.insert(e.type);
        (e.isRepeatable ? repeatable : onceOnly) = true;
        // Reset for each event, so an event with two research answers still counts once in
        // vaccineEvents.
        bool research = false;
        for (const auto& a : e.decisions)
        {
            ExpectTemplate(a.title, e._id + " answer");
            costs.insert(a.cost);
            effects.insert(a.effect);
            // A cost without an amount must carry exactly zero, and every other cost must be
            // positive, so a leftover or forgotten number fails either way.
            if (a.IsCostAmountless())
                EXPECT_EQ(a.costAmount, 0.0f);
            else
                EXPECT_GT(a.costAmount, 0.0f);
            if (a.effect == GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE ||
                a.effect == GE_DecisionEffectType::HEALTHCARE_CAPACITY_PERCENTAGE)
            {
                // These act only while a buff runs; without one the answer would do nothing.
                EXPECT_TRUE(a.isEffectBuff);
                // Either sign is allowed; only zero is refused, as it would leave the buff without
                // effect.
                EXPECT_NE(a.effectPercentage, 0.0f);
            }
            // An absolute decrement could take a small country's capacity to zero or below, where
            // the crash test's ratio no longer works; capacity is only ever lowered by a buff.
            if (a.effect == GE_DecisionEffectType::HEALTHCARE_CAPACITY_INCREMENT)
            {
                EXPECT_GT(a.effectCount, 0.0f);
            }
            if (a.isEffectBuff)
            {
                // Applies to a buff of any effect type, not just the two percentages above.
                // buffKinds then shows whether both of those were met as buffs.
                EXPECT_GT(a.buffDayCount, 0);
                buffKinds.insert(a.effect);
            }
            if (a.effect == GE_DecisionEffectType::VACCINE_RESEARCH_PERCENTAGE)
            {
                research = true;
                // A gain, or a setback (a later wave's answer that puts the labs to other work).
                EXPECT_NE(a.effectPercentage, 0.0f);
                // Limits the size in both directions: 0.15 and -0.15 pass, 0.25 and -0.25 fail.
                EXPECT_LT(std::fabs(a.effectPercentage), 0.2f)
                    << "an event is never worth a whole research step";
            }
        }
        vaccineEvents += research ? 1 : 0;
    }
    EXPECT_TRUE(ids.count("event04"));
    // This count and the two below are written out as numbers, so an answer or event that uses a
    // new enumerator fails here until they are raised.
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(costs.size(), 4u) << "answers use every cost type";
    EXPECT_EQ(effects.size(), 9u) << "answers use every effect type";
    EXPECT_TRUE(buffKinds.count(GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE));
    EXPECT_TRUE(buffKinds.count(GE_DecisionEffectType::HEALTHCARE_CAPACITY_PERCENTAGE));
    EXPECT_TRUE(onceOnly && repeatable);
    EXPECT_GE(vaccineEvents, 3);
}

TEST(ContentData, EventChancesFollowTheEpidemic)
{
    const auto doc =
        nlohmann::json::parse(ReadText(kData / "Data" / "GameEventManagerData.json"), nullptr, false);
    ASSERT_TRUE(doc.is_object());
    EXPECT_GT(doc.value("firstEventInterval", 0), 0);
    EXPECT_GT(doc.value("eventIntervalDay", 0), 0);
    const auto& pairs = doc["eventChansesDayPair"];
    ASSERT_GE(pairs.size(), 2u);
    // Starts below zero so that a first pair with startDay 0 passes. Each later day must be
    // strictly greater, so duplicates fail too.
    int lastDay = -1;
    float peakBad = 0.0f;
    // A negative value marks that no pair has been seen yet, as a chance is never negative.
    float firstBad = -1.0f;
    for (const auto& pair : pairs)
    {
        const int day = pair["startDay"].get<int>();
        EXPECT_GT(day, lastDay) << "pairs in ascending startDay";
        lastDay = day;
        const auto w = pair["eventChanses"].get<std::vector<float>>();
        ASSERT_EQ(w.size(), 3u);
        // The draw divides by the Euclidean length; the chance of kind k is the share of [0, 1]
        // that its slice of the walk covers.
        const float n = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
        // Weights {1, 1, 2} have length 2.449, so good ends at 0.408, bad at 0.816 and troll gets
        // the remaining 0.184. Weights {2, 2, 1} have length 3: good and bad together reach 4/3,
        // are capped at 1, and leave troll nothing. Raising one weight can therefore squeeze out
        // the last kind.
        const float good = std::min(w[0] / n, 1.0f);
        const float bad = std::min((w[0] + w[1]) / n, 1.0f) - good;
        const float troll = 1.0f - good - bad;
        EXPECT_GT(good, 0.2f);
        EXPECT_GT(bad, 0.2f);
        EXPECT_GT(troll, 0.05f);
        if (firstBad < 0.0f)
            firstBad = bad;
        peakBad = std::max(peakBad, bad);
    }
    // The first pair is the baseline, so a later one must exceed it by more than 0.1: with 0.3 at
    // the start, some later chance must be above 0.4.
    EXPECT_GT(peakBad, firstBad + 0.1f) << "more bad news as the epidemic peaks";
}

TEST(ContentData, LanguageFileHasFiveCompleteLanguages)
{
    const auto& file = Languages();
    // Compares the exact order as well as the set of languages. It is fatal because the at lookups
    // below throw for a language that is not there.
    ASSERT_EQ(file.order, (std::vector<std::string>{"en", "tr", "de", "es", "fr"}));
    const auto& english = file.texts.at("en");
    EXPECT_GT(english.size(), 200u);
    // Has no anchors, unlike the pattern in TemplateKey, so it finds each token inside a longer
    // text.
    static const std::regex token(R"(\$\{([^}]+)\})", std::regex::icase);
    // Parameters the callers pass; a value naming anything else would show the raw token.
    const std::map<std::string, std::set<std::string>> parameters = {
        {"DaysLeft", {"day"}},
        {"CountryPanel_Demography", {"teen", "adult", "elder"}},
        {"History_CapacityIn", {"days"}},
        {"History_CapacityHolds", {"holds"}},
        {"History_MoneyIn", {"money"}},
        {"History_Exported", {"where"}},
        {"History_ExportFailed", {"where"}},
        {"Breakdown_Yesterday", {"day"}},
        {"Breakdown_Today", {"day"}},
        {"Breakdown_Growth", {"rate"}},
        {"EventLog_Count", {"count"}},
        {"EventLog_DaysLeft", {"days"}},
        {"PastGames_Line", {"days", "deaths", "load"}},
        {"AchievementPanel_Summary", {"unlocked", "total"}},
        {"KeptGame_Detail", {"detail"}},
        {"KeptGame_NewerVersion", {"version"}},
        {"KeptGame_UnknownCountry", {"country"}},
        {"Settings_AutosaveEveryDays", {"days"}},
        {"GameOver_CauseEconomy", {"money", "balance"}},
        {"GameOver_CauseHealth", {"critical", "capacity"}},
        {"GameOver_TermDifficulty", {"factor"}},
        {"GameOver_TermPace", {"spread"}},
        {"Outcome_Paid", {"cost"}},
        {"Outcome_Cases", {"amount"}},
        {"Outcome_CaseGrowthDays", {"amount", "days"}},
        {"Outcome_CaseGrowthDay", {"amount"}},
        {"Outcome_Capacity", {"amount"}},
        {"Outcome_CapacityDays", {"amount", "days"}},
        {"Outcome_CapacityDay", {"amount"}},
        {"Outcome_Research", {"amount"}},
        {"Outcome_Adm", {"amount"}},
        {"Outcome_Money", {"amount"}},
        {"Reason_Needs", {"cost", "have"}},
        {"Reason_ResearchOpens", {"day"}},
        {"Reopen_Question", {"cost"}},
    };
    for (const char* lang : kLanguages)
    {
        const auto& table = file.texts.at(lang);
        // Equal size together with the check that each key exists in English proves that both
        // tables have the same keys.
        EXPECT_EQ(table.size(), english.size()) << lang;
        for (const auto& [key, text] : table)
        {
            EXPECT_FALSE(text.empty()) << lang << " " << key;
            EXPECT_TRUE(english.count(key)) << lang << " has " << key << " that English lacks";
            // Stays empty for a key that matches none of the cases below, so such a text may
            // contain no token at all.
            std::set<std::string> allowed;
            // rfind with position 0 tests whether the key starts with the prefix. These keys are
            // built at run time, so a whole family shares one set of parameters.
            if (key.rfind("DecisionPanel_EffectText_", 0) == 0)
                allowed = {"totalCaseEffect", "economicalEffect", "healthCapacityEffect"};
            else if (key.rfind("AchievementProgress_", 0) == 0)
                allowed = {"value", "target"};
            else if (parameters.count(key))
                allowed = parameters.at(key);
            // Walks over every token in the text; a default-made iterator marks the end. For
            // DaysLeft, "${day}" passes and "${days}" fails. A text may leave out an allowed
            // parameter.
            for (auto it = std::sregex_iterator(text.begin(), text.end(), token);
                 it != std::sregex_iterator(); ++it)
                EXPECT_TRUE(allowed.count((*it)[1].str()))
                    << lang << " " << key << " uses ${" << (*it)[1] << "}";
        }
    }
}

TEST(ContentData, EveryKeyTheScreensBuildHasTexts)
{
    for (const char* d : {"EASY", "MEDIUM", "HARD", "INSANE", "DOOMSDAY"})
    {
        // For EASY the three keys are Difficulty_EASY, DifficultyLockedDesc_EASY and
        // Achievement_WinDifficultyEASY; the last one has no underscore before the name.
        ExpectKeyEverywhere(std::string("Difficulty_") + d, "difficulty buttons");
        ExpectKeyEverywhere(std::string("DifficultyLockedDesc_") + d, "locked description");
        ExpectKeyEverywhere(std::string("Achievement_WinDifficulty") + d, "difficulty lock");
    }
    // Runs through all combinations of three effects: bit 4 is the case effect, bit 2 the economy
    // and bit 1 the healthcare capacity. The value 5 gives the suffix 1_0_1.
    for (int bits = 0; bits < 8; ++bits)
    {
        const std::string key = std::string("DecisionPanel_EffectText_") + ((bits & 4) ? "1" : "0") + "_" +
                                ((bits & 2) ? "1" : "0") + "_" + ((bits & 1) ? "1" : "0");
        ExpectKeyEverywhere(key, "decision effect line");
        // The template shows exactly the effects its suffixes say are not zero.
        const std::string& text = Languages().texts.at("en").at(key);
        // Comparing the two truths catches both a missing token and an extra one. The text for
        // 1_0_1 must contain the case and capacity tokens and must not contain the economy one.
        EXPECT_EQ(text.find("${totalCaseEffect}") != std::string::npos, (bits & 4) != 0) << key;
        EXPECT_EQ(text.find("${economicalEffect}") != std::string::npos, (bits & 2) != 0) << key;
        EXPECT_EQ(text.find("${healthCapacityEffect}") != std::string::npos, (bits & 1) != 0) << key;
    }
    for (const char* key :
         {"Day", "Days", "DaysLeft", "1DaysLeft", "General_Case", "General_Health_Care_Capacity",
          "General_Health_Care_Recovery_Level", "General_Vaccine_Research", "GameOver_Success",
          "GameOver_VaccineResearchCompleted", "GameOver_Fail", "GameOver_EconomicalSystemCrashed",
          "GameOver_HealthSystemCrashed", "CountryPanel_Demography", "AchievementPanel_Locked",
          "AchievementPanel_Unlocked"})
        ExpectKeyEverywhere(key, "screens");
}

TEST(ContentData, EveryKeyWrittenInTheCodeOrTheDataHasTexts)
{
    // Whole "${Key}" tokens in the sources and in every data asset; keys built by joining strings
    // are listed in the test above.
    // Parameter names that callers pass into a value (never looked up as keys).
    const std::set<std::string>& parameterNames = game::TextParameterNames();
    // Totals the files of all three scans, so the test cannot pass by finding nothing to read.
    int files = 0;
    const auto scan =
        [&](const fs::path& folder, const std::set<std::string>& extensions, const fs::path& skip)
    {
        // A missing folder is passed over, because a recursive iterator would throw on it.
        if (!fs::exists(folder))
            return;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
        {
            if (!entry.is_regular_file() || !extensions.count(entry.path().extension().string()))
                continue;
            // Compares the paths as text, so everything whose path begins with the skip path is
            // left out. An empty skip path turns this off.
            if (!skip.empty() && entry.path().string().rfind(skip.string(), 0) == 0)
                continue;
            ++files;
            // A parameter name has the same "${...}" form as a text key, so it must be filtered
            // out here or it would be reported as a key without texts.
            for (const auto& key : FindKeys(ReadText(entry.path())))
                if (!parameterNames.count(key))
                    ExpectKeyEverywhere(key, fs::relative(entry.path(), kSource).string());
        }
    };
    scan(kSource / "src", {".cpp", ".h"}, {});
    scan(kSource / "tools" / "outbreak-tool", {".cpp", ".h"}, {});
    // The test fixtures name made-up keys on purpose.
    scan(kData / "Data", {".json"}, kData / "Data" / "TestData");
    EXPECT_GT(files, 0);
}

} // namespace
