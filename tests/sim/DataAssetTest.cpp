// Data assets: defaults for missing members, unknown members ignored, one problem per wrong
// value naming file and member, unusable records rejected, and loading through the resources.
#include "support/HeadlessFixture.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "sim/DataAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace game;

namespace
{
// A complete, usable country asset; cases below change one member of it.
const char* kCountry = R"({"country": {"_id": "AAA", "unknownMember": [1, 2],
  "info": {"name": "AAA", "flag": "images/flags/aa.png"},
  "stats": {"population": 5, "demography": {"teenRatio": 0.3, "adultRatio": 0.5, "elderRatio": 0.2},
            "administrationLevel": 4, "economicalLevel": 7, "healthCareLevel": 5},
  "pandemiInfo": {"startDate": "05-01-2020", "phaseDayCount": [10, 10, 10, 10, 10, 10, 10]}}})";

// Changes the first occurrence only. A missing pattern fails the test instead of quietly leaving
// the asset unchanged; EXPECT is used because ASSERT cannot return from a function with a result.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    auto pos = text.find(from);
    EXPECT_NE(pos, std::string::npos) << from;
    if (pos != std::string::npos)
        text.replace(pos, from.size(), to);
    return text;
}
} // namespace

TEST(SimDataAsset, CountryMissingMembersKeepDefaults)
{
    auto result = ParseDataAsset<CountryData>(kCountry, "Data/CountryData/AAA.json");
    // The problem list may be empty even when the value is missing, so the message checks it
    // before reading the first entry.
    ASSERT_TRUE(result.value) << (result.problems.empty() ? "" : result.problems[0].ToString());
    const auto& c = result.value->country;
    EXPECT_EQ(c._id, "AAA");
    EXPECT_EQ(c.info.flag, "images/flags/aa.png");
    // The asset has no presidentName, so this is the default and not a value read from the text.
    EXPECT_EQ(c.info.presidentName, "");
    EXPECT_EQ(c.stats.demography.adultRatio, 0.5f);
    EXPECT_EQ(c.stats.healthCareLevel, 5);
    // The text is day first: "05-01-2020" is 5 January, not 1 May.
    EXPECT_EQ(c.pandemiInfo.startDate, KDateTime::FromYmd(2020, 1, 5));
    EXPECT_EQ(c.pandemiInfo.phaseDayCount.size(), 7u);
    EXPECT_EQ(c.pandemiInfo.decisionList.size(), 12u); // the default list
    EXPECT_EQ(c.pandemiInfo.difficulty, CountryDifficulty::EASY) << "a file without the rating";
    EXPECT_EQ(c.pandemiInfo.deathRatioPenalty, 0.5f);
    EXPECT_EQ(c.pandemiInfo.healthCareCapacityLimit, 75000.0f);
}

TEST(SimDataAsset, CountryProblemsNameTheMember)
{
    struct Case
    {
        std::string from, to;
        std::string member, message;
    };
    // Each row breaks one thing in the usable asset. The numbers sit just past a type's limits:
    // 3000000000 is above the largest 32-bit integer, 2147483647, and 1e40 is above the largest
    // float, about 3.4e38. Array entries are named by a zero-based index, so the "x" in third
    // place is phaseDayCount[2].
    const Case cases[] = {
        {"\"population\": 5", "\"population\": \"5\"", "country.stats.population",
         "expected an integer, found a string"},
        {"\"population\": 5", "\"population\": 5.5", "country.stats.population", "expected a whole number"},
        {"\"population\": 5", "\"population\": 3000000000", "country.stats.population", "out of range"},
        {"\"teenRatio\": 0.3", "\"teenRatio\": true", "country.stats.demography.teenRatio",
         "expected a number"},
        {"\"teenRatio\": 0.3", "\"teenRatio\": 1e40", "country.stats.demography.teenRatio", "32-bit float"},
        {"\"teenRatio\": 0.3", "\"teenRatio\": -0.3", "country.stats.demography.teenRatio", "is negative"},
        {"\"startDate\": \"05-01-2020\"", "\"startDate\": \"2020-01-05\"", "country.pandemiInfo.startDate",
         "not a dd-MM-yyyy date"},
        {"\"startDate\": \"05-01-2020\"", "\"startDate\": 5", "country.pandemiInfo.startDate",
         "expected a dd-MM-yyyy"},
        {"\"startDate\": \"05-01-2020\", ", "", "country.pandemiInfo.startDate", "is missing"},
        {"[10, 10, 10, 10, 10, 10, 10]", "[10, 10, \"x\", 10, 10, 10, 10]",
         "country.pandemiInfo.phaseDayCount[2]", "expected an integer"},
        {"[10, 10, 10, 10, 10, 10, 10]", "[10, 10, 10]", "country.pandemiInfo.phaseDayCount",
         "has 3 entries"},
        {"[10, 10, 10, 10, 10, 10, 10]", "[10, -1, 10, 10, 10, 10, 10]",
         "country.pandemiInfo.phaseDayCount[1]", "is negative"},
        {"[10, 10, 10, 10, 10, 10, 10]", "{}", "country.pandemiInfo.phaseDayCount", "expected an array"},
        {"\"pandemiInfo\": {", "\"pandemiInfo\": {\"difficulty\": 4, ", "country.pandemiInfo.difficulty",
         "out of range (0 to 3)"},
        {"\"pandemiInfo\": {",
         "\"pandemiInfo\": {\"decisionList\": [{\"admDecisionId\": \"dec01\", \"isOverride\": 1}], ",
         "country.pandemiInfo.decisionList[0].isOverride", "expected true or false"},
        {"\"pandemiInfo\": {", "\"pandemiInfo\": {\"decisionList\": [{}], ",
         "country.pandemiInfo.decisionList[0].admDecisionId", "is empty"},
        {"\"_id\": \"AAA\"", "\"_id\": \"\"", "country._id", "is empty"},
        {"\"info\": {", "\"info\": [{", "country.info", "expected an object"},
        {"{\"country\": {", "{\"countryX\": {", "country", "is missing"},
    };
    for (const auto& c : cases)
    {
        auto text = Replace(kCountry, c.from, c.to);
        // This row opens an array before the info object, so it has to be closed after the object
        // as well. Without the second replacement the text would not be valid JSON, and the
        // problem would be about the whole file instead of country.info.
        if (c.from == "\"info\": {")
            text = Replace(text, "\"images/flags/aa.png\"}", "\"images/flags/aa.png\"}]");
        auto result = ParseDataAsset<CountryData>(text, "Data/CountryData/AAA.json");
        EXPECT_FALSE(result.value) << c.to;
        // Exactly one problem is wanted: a wrong value must not also be reported as missing, or
        // bring follow-up problems from members that depend on it. ASSERT also guards the access
        // to the first entry below.
        ASSERT_EQ(result.problems.size(), 1u) << c.to;
        const auto& p = result.problems[0];
        EXPECT_EQ(p.file, "Data/CountryData/AAA.json");
        EXPECT_EQ(p.member, c.member) << c.to;
        // The member path is compared in full but the message only in part, so its wording may
        // grow around the expected words.
        EXPECT_NE(p.message.find(c.message), std::string::npos) << c.to << " → " << p.message;
    }
}

TEST(SimDataAsset, NullKeepsDefaultAndWholeFloatIsAnInteger)
{
    // 5.0 is written as a fraction but has a whole value, so it counts as the integer 5; the 5.5
    // in the problem cases above does not.
    auto text = Replace(kCountry, "\"population\": 5", "\"population\": 5.0, \"economicalCity\": null");
    text = Replace(text, "\"pandemiInfo\": {", "\"pandemiInfo\": {\"deathRatioPenalty\": null, ");
    auto result = ParseDataAsset<CountryData>(text, "f");
    ASSERT_TRUE(result.value);
    EXPECT_EQ(result.value->country.stats.population, 5);
    // An explicit null acts like an absent member: the default 0.5 stays and no problem is
    // reported.
    EXPECT_EQ(result.value->country.pandemiInfo.deathRatioPenalty, 0.5f);
}

TEST(SimDataAsset, FilesThatDoNotParseOrHoldNoObject)
{
    // The first three texts are not complete JSON; the last two are valid JSON whose root is an
    // array or a string. Both kinds end in a single problem.
    for (const char* text : {"", "{", "{\"country\": {} ", "[1, 2]", "\"text\""})
    {
        auto result = ParseDataAsset<CountryData>(text, "Data/CountryData/BAD.json");
        EXPECT_FALSE(result.value) << text;
        ASSERT_EQ(result.problems.size(), 1u) << text;
        EXPECT_EQ(result.problems[0].file, "Data/CountryData/BAD.json");
        // The fault lies in the file as a whole, so there is no member path to give.
        EXPECT_EQ(result.problems[0].member, "");
    }
}

TEST(SimDataAsset, PandemiSettingsReadAndChecked)
{
    auto ok = ParseDataAsset<PandemiSettingsData>(
        R"({"pandemiSettings": {"activeCountrySettings": {}, "minRecoveryDay": 20, "teenCriticalRatio": 0.01}})",
        "p");
    ASSERT_TRUE(ok.value);
    const auto& s = ok.value->pandemiSettings;
    EXPECT_EQ(s.phases, DefaultPandemiPhases());
    // An empty activeCountrySettings object is enough: it is present and its members take their
    // defaults, here five start speeds. Leaving it out altogether is a problem, as the first case
    // below shows.
    ASSERT_TRUE(s.activeCountrySettings);
    EXPECT_EQ(s.activeCountrySettings->spreadStartSpeeds.size(), 5u);
    EXPECT_EQ(s.minRecoveryDay, 20);
    EXPECT_EQ(s.teenCriticalRatio, 0.01f);

    struct Case
    {
        const char* text;
        const char* member;
        const char* message;
    };
    // A phases list replaces the default list as a whole, so one holding only type 0 is rejected
    // for lacking type 1. Type 7 is one past the last allowed type, 6, and "1-1-2020" fails
    // because day and month need two digits.
    const Case cases[] = {
        {R"({"pandemiSettings": {}})", "pandemiSettings.activeCountrySettings", "is missing"},
        {R"({"pandemiSettings": {"activeCountrySettings": {"spreadStartSpeeds": [0.3, 0.4]}}})",
         "pandemiSettings.activeCountrySettings.spreadStartSpeeds", "has 2 entries"},
        {R"({"pandemiSettings": {"activeCountrySettings": {"spreadDay": 0}}})",
         "pandemiSettings.activeCountrySettings.spreadDay", "above 0"},
        {R"({"pandemiSettings": {"activeCountrySettings": {}, "phases": [{"type": 0}]}})",
         "pandemiSettings.phases", "no entry for phase type 1 (BOOM)"},
        {R"({"pandemiSettings": {"activeCountrySettings": {}, "phases": [{"type": 7}]}})",
         "pandemiSettings.phases[0].type", "out of range (0 to 6)"},
        {R"({"pandemiSettings": {"activeCountrySettings": {}, "pandemiStartDate": "1-1-2020"}})",
         "pandemiSettings.pandemiStartDate", "not a dd-MM-yyyy date"},
    };
    for (const auto& c : cases)
    {
        auto result = ParseDataAsset<PandemiSettingsData>(c.text, "p");
        EXPECT_FALSE(result.value) << c.text;
        // Only the first problem is compared, because one wrong text may bring several, such as a
        // phases list that lacks more than one type.
        ASSERT_FALSE(result.problems.empty()) << c.text;
        EXPECT_EQ(result.problems[0].member, c.member) << c.text;
        EXPECT_NE(result.problems[0].message.find(c.message), std::string::npos)
            << result.problems[0].message;
    }
}

TEST(SimDataAsset, SettingsDecisionsAndEvents)
{
    auto settings = ParseDataAsset<CountrySettingsData>(
        R"({"countrySettings": {"moneyIncomePerEconomicalLevel": 100.5, "admToMoneyExchange": {"firstValue": 1}}})",
        "s");
    ASSERT_TRUE(settings.value);
    EXPECT_EQ(settings.value->countrySettings.moneyIncomePerEconomicalLevel, 100.5f);
    // Defaults fill in member by member even inside a pair: the file gives only firstValue, so
    // secondValue stays at 1000.
    EXPECT_EQ(settings.value->countrySettings.admToMoneyExchange, (ValuePair{1.0f, 1000.0f}));
    auto badSettings =
        ParseDataAsset<CountrySettingsData>(R"({"countrySettings": {"vaccineResearchLevelCount": 0}})", "s");
    ASSERT_EQ(badSettings.problems.size(), 1u);
    EXPECT_EQ(badSettings.problems[0].member, "countrySettings.vaccineResearchLevelCount");

    // dec01 names dec02 before dec02 appears in the list, and this must be accepted. References
    // can therefore only be checked against the ids of the whole list, not those read so far.
    auto decisions = ParseDataAsset<AdmDecisionData>(
        R"({"pandemiId": "p", "decisions": [{"_id": "dec01", "admCost": 5, "disablerDecisionId": "dec02"},
                                             {"_id": "dec02", "stableDecision": true}]})",
        "d");
    ASSERT_TRUE(decisions.value);
    EXPECT_EQ(decisions.value->pandemiId, "p");
    ASSERT_EQ(decisions.value->decisions.size(), 2u);
    EXPECT_EQ(decisions.value->decisions[0].admCost, 5.0f);
    EXPECT_TRUE(decisions.value->decisions[1].stableDecision);
    auto dup = ParseDataAsset<AdmDecisionData>(
        R"({"decisions": [{"_id": "a"}, {"_id": "a", "disablerDecisionId": "zz"}]})", "d");
    // The second decision has two separate faults, and both are reported: its id repeats the first
    // one's, and "zz" is the id of no decision in the list. The repeated id is named at the later
    // entry, and comes first.
    ASSERT_EQ(dup.problems.size(), 2u);
    EXPECT_EQ(dup.problems[0].member, "decisions[1]._id");
    EXPECT_EQ(dup.problems[1].member, "decisions[1].disablerDecisionId");

    auto events = ParseDataAsset<GameEventData>(
        R"({"events": [{"_id": "ge1", "type": 2, "isRepeatable": false,
            "decisions": [{"cost": 1, "effect": 4, "effectPercentage": 0.2, "isEffectBuff": true, "buffDayCount": 3}]}]})",
        "e");
    ASSERT_TRUE(events.value);
    // Enum members are stored as numbers in the file: type 2 reads as TROLL, and the decision's
    // cost 1 as AD.
    const auto& e = events.value->events[0];
    EXPECT_EQ(e.type, GE_Type::TROLL);
    EXPECT_FALSE(e.isRepeatable);
    EXPECT_EQ(e.decisions[0].cost, GE_DecisionCostType::AD);
    EXPECT_EQ(e.decisions[0].EffectAmount(), 0.2f);
    EXPECT_EQ(e.decisions[0].buffDayCount, 3);
    auto badEvents =
        ParseDataAsset<GameEventData>(R"({"events": [{"_id": "ge1", "decisions": [{"effect": 9}]}]})", "e");
    ASSERT_FALSE(badEvents.problems.empty());
    // The path carries an index for each nested list, so the wrong effect can be found in a file
    // with many events.
    EXPECT_EQ(badEvents.problems[0].member, "events[0].decisions[0].effect");
}

TEST(SimDataAsset, ACountrysSpreadSpeedFactorIsOptionalAndPositive)
{
    struct Case
    {
        const char* member; // put into pandemiInfo; empty: the old file without it
        std::optional<float> factor;
        bool problem;
    };
    // Zero is rejected along with negative values, so a factor that is present is above 0. For the
    // rows with a problem the factor column is not compared.
    const Case cases[] = {
        {"", std::nullopt, false},
        {R"("spreadSpeedFactor": 1.25, )", 1.25f, false},
        {R"("spreadSpeedFactor": 0.74, )", 0.74f, false},
        {R"("spreadSpeedFactor": 0, )", 0.0f, true},
        {R"("spreadSpeedFactor": -1, )", -1.0f, true},
        {R"("spreadSpeedFactor": "fast", )", std::nullopt, true},
    };
    for (const auto& k : cases)
    {
        // The row's text goes in right after the opening brace, in front of startDate, so each
        // added member has to end with a comma to keep the JSON valid.
        auto result = ParseDataAsset<CountryData>(
            Replace(kCountry, R"("pandemiInfo": {)", std::string(R"("pandemiInfo": {)") + k.member), "c");
        EXPECT_EQ(!result.problems.empty(), k.problem) << k.member;
        if (!result.problems.empty())
        {
            EXPECT_EQ(result.problems[0].member, "country.pandemiInfo.spreadSpeedFactor") << k.member;
        }
        if (result.value && !k.problem)
        {
            // The optional itself is compared: a file without the member must give no factor at
            // all, not some default number.
            EXPECT_EQ(result.value->country.pandemiInfo.spreadSpeedFactor, k.factor) << k.member;
        }
    }
}

TEST(SimDataAsset, ACountrysOwnSettingsAndAnEventsConditionsAreOptional)
{
    auto plain = ParseDataAsset<CountryData>(kCountry, "c");
    ASSERT_TRUE(plain.value);
    EXPECT_TRUE(plain.value->country.countrySettings.IsEmpty()) << "absent: the shared settings hold";
    CountrySettings shared;
    // Applying empty settings must change nothing, so a country without its own settings plays by
    // the shared ones.
    EXPECT_EQ(plain.value->country.countrySettings.ApplyTo(shared), shared);

    // The unknown member is swapped for a countrySettings object, which leaves the rest of the
    // asset as it was.
    auto own = ParseDataAsset<CountryData>(
        Replace(
            kCountry, R"("unknownMember": [1, 2],)",
            R"("countrySettings": {"vaccineResearchCostPerLevel": 9000, "admToMoneyExchange": {"secondValue": 1500}},)"),
        "c");
    ASSERT_TRUE(own.value) << (own.problems.empty() ? "" : own.problems[0].ToString());
    CountrySettings mine = own.value->country.countrySettings.ApplyTo(shared);
    EXPECT_EQ(mine.vaccineResearchCostPerLevel, 9000.0f);
    // The overlay reaches inside the pair: secondValue is the country's 1500, while firstValue
    // still comes from the shared settings.
    EXPECT_EQ(mine.admToMoneyExchange, (ValuePair{shared.admToMoneyExchange.firstValue, 1500.0f}));
    EXPECT_EQ(mine.moneyIncomePerEconomicalLevel, shared.moneyIncomePerEconomicalLevel)
        << "the rest is shared";
    auto bad = ParseDataAsset<CountryData>(Replace(kCountry, R"("unknownMember": [1, 2],)",
                                                   R"("countrySettings": {"vaccineResearchLevelCount": 0},)"),
                                           "c");
    // A country's own settings are held to the same limit as the shared ones, where a level count
    // of 0 is rejected too; only the path is longer.
    ASSERT_EQ(bad.problems.size(), 1u);
    EXPECT_EQ(bad.problems[0].member, "country.countrySettings.vaccineResearchLevelCount");

    auto events = ParseDataAsset<GameEventData>(
        R"({"events": [{"_id": "beach", "disablerDecisionIds": ["dec04"], "months": [6, 7, 8], "hemisphere": 1,
                        "decisions": [{"cost": 0}]},
                       {"_id": "old", "decisions": [{"cost": 0}]}]})",
        "e");
    ASSERT_TRUE(events.value);
    const auto& beach = events.value->events[0];
    EXPECT_EQ(beach.disablerDecisionIds, (std::vector<std::string>{"dec04"}));
    EXPECT_EQ(beach.months, (std::vector<int32_t>{6, 7, 8}));
    // Hemisphere is stored as a number, and 1 reads as SOUTH. It is optional, so the event without
    // it below holds no hemisphere rather than a first enum value.
    EXPECT_EQ(beach.hemisphere, Hemisphere::SOUTH);
    const auto& old = events.value->events[1];
    EXPECT_TRUE(old.disablerDecisionIds.empty() && old.months.empty() && !old.hemisphere)
        << "an event without conditions may always come";
    // Months count from 1 to 12, so 13 is the first value past the end; the problem names the
    // entry and not just the list.
    auto badMonth = ParseDataAsset<GameEventData>(R"({"events": [{"_id": "e", "months": [13]}]})", "e");
    ASSERT_FALSE(badMonth.problems.empty());
    EXPECT_EQ(badMonth.problems[0].member, "events[0].months[0]");
}

namespace
{
// Gives each test an empty data root of its own in the temporary folder and puts the former root
// back afterwards. A test writes its files with Write and then loads them through the same
// resources as the game.
class SimDataAssetFiles : public testing_support::HeadlessFixture
{
protected:
    std::filesystem::path root;
    std::filesystem::path previous;

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        // The former root has to be read before SetDataRoot replaces it, or TearDown could not
        // restore it.
        previous = platform::Resources::DataRoot();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("outbreak-sim-data-" + std::to_string(getpid()));
        // Files left by an earlier run with the same id would otherwise be found too, which
        // matters where a test depends on which asset comes first.
        std::filesystem::remove_all(root);
        platform::Resources::SetDataRoot(root);
    }
    void TearDown() override
    {
        // The root is restored before the folder is deleted, so the resources do not point at a
        // removed folder, and the base class is torn down last.
        platform::Resources::SetDataRoot(previous);
        std::filesystem::remove_all(root);
        HeadlessFixture::TearDown();
    }
    void Write(const std::string& rel, const std::string& text)
    {
        auto file = root / rel;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // written before a load reads the file.
        std::ofstream(file) << text;
    }
};
} // namespace

TEST_F(SimDataAssetFiles, LoadsByPathAndLogsOneErrorPerProblem)
{
    Write("Data/CountryData/AAA.json", kCountry);
    Write("Data/CountryData/BBB.json", Replace(kCountry, "\"population\": 5", "\"population\": []"));
    ASSERT_TRUE(LoadCountryData("AAA"));
    // The capture starts after AAA has loaded, so the single error counted below belongs to BBB.
    platform::LogCapture log;
    EXPECT_FALSE(LoadCountryData("BBB"));
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error, "Data/CountryData/BBB.json: country.stats.population"));
    log.Clear();
    // There is no file for CCC; that too gives no value and exactly one error. The log was cleared
    // first so that BBB's error is not counted again.
    EXPECT_FALSE(LoadCountryData("CCC"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

TEST_F(SimDataAssetFiles, FirstAssetOfATypeUnderData)
{
    // This file comes first in folder order and contains the word pandemiSettings, but as a value
    // and not as a member. Matching on the text alone would pick it and fail.
    Write("Data/A/notes.json", R"({"other": "pandemiSettings"})");
    Write("Data/B/Pandemi.json",
          R"({"pandemiSettings": {"activeCountrySettings": {}, "minRecoveryDay": 7}})");
    Write("Data/C/Pandemi.json",
          R"({"pandemiSettings": {"activeCountrySettings": {}, "minRecoveryDay": 9}})");
    auto found = LoadPandemiSettingsData();
    ASSERT_TRUE(found);
    // Both B and C hold the member, and B comes first by folder, so 7 wins over 9.
    EXPECT_EQ(found->pandemiSettings.minRecoveryDay, 7);
    // The game's own path is preferred over the folder order.
    Write("Data/PandemiSettingsData.json",
          R"({"pandemiSettings": {"activeCountrySettings": {}, "minRecoveryDay": 5}})");
    // The preferred file was added after the first load, so a result or path remembered from that
    // load would still give 7 here.
    EXPECT_EQ(LoadPandemiSettingsData()->pandemiSettings.minRecoveryDay, 5);

    platform::LogCapture log;
    // None of the files written above has an "events" member, so the search ends with no value and
    // an error that names the member it looked for.
    EXPECT_FALSE(LoadGameEventData());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "\"events\""));
}

TEST_F(SimDataAssetFiles, AsyncLoadCompletesInALaterFrame)
{
    Write("Data/TestData/TESTCOUNTRY.json", kCountry);
    std::optional<CountryData> loaded;
    bool called = false;
    // With true as the second argument the id is not used to find the file: "ANY" has none, and
    // the test country is loaded instead. The callback writes to locals by reference, so it has to
    // run before this test returns.
    LoadCountryDataAsync("ANY", true,
                         [&](std::optional<CountryData> data)
                         {
                             called = true;
                             loaded = std::move(data);
                         });
    // The callback must not run inside the call itself, even though the file is already there;
    // callers can rely on finishing their own setup first.
    EXPECT_FALSE(called);
    Step(2);
    ASSERT_TRUE(called);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->country._id, "AAA");
}

TEST(SimDataAsset, DecimalTextGivesTheNearestFloat)
{
    // 1 + 2^-24 is halfway between the floats 1 and 1 + 2^-23; this text lies a hair above it,
    // so its nearest float is 1 + 2^-23, while rounding through a double lands on the tie and
    // then on 1.
    const char* text = "1.000000059604644775390626";
    auto viaDouble = static_cast<float>(std::strtod(text, nullptr));
    auto direct = std::strtof(text, nullptr);
    // Checks the test's own premise: if both conversions gave the same float, the comparison below
    // could not tell a reader that goes through a double from one that does not.
    ASSERT_NE(viaDouble, direct);
    auto result = ParseDataAsset<CountrySettingsData>(
        std::string(R"({"countrySettings": {"financeExpenceIncomeRatio": )") + text +
            R"(, "vaccineResearchCostPerLevel": 16777217, "recoveryLevelCount": 4.0}})",
        "s");
    ASSERT_TRUE(result.value);
    EXPECT_EQ(result.value->countrySettings.financeExpenceIncomeRatio, direct);
    // 16777217 is 2^24 + 1, which a float cannot hold. It lies halfway between 16777216 and
    // 16777218, and the tie goes to the even neighbour, 16777216. The value is rounded and not
    // reported as a problem.
    EXPECT_EQ(result.value->countrySettings.vaccineResearchCostPerLevel, 16777216.0f);
    EXPECT_EQ(result.value->countrySettings.recoveryLevelCount, 4);
}
