/*
 * Gathers everything wrong with a parsed achievement table as a list of problems, so one run
 * reports them all instead of stopping at the first. ValidateAchievementTable runs
 * CheckAchievementTable, which looks at the table alone and collects the text keys and icons it
 * names, each with the member naming it. The outer function then looks those up in every language
 * and in the asset folder. Each problem carries the data file, the member path and a message.
 */
#include "achievements/AchievementDataValidation.h"

#include "sim/DataAssets.h"
#include "sim/Enums.h"

#include <fmt/format.h>

#include <map>
#include <regex>
#include <set>

namespace game
{
namespace
{
// The ${key} tokens of a template.
std::vector<std::string> Keys(const std::string& templ)
{
    // A token ends at the first closing brace and needs at least one character inside, so "${A}:
    // ${B}" gives A and B, while "${}" gives nothing. The pattern is compiled once and shared by
    // later calls.
    static const std::regex token(R"(\$\{([^}]+)\})");
    std::vector<std::string> keys;
    for (auto it = std::sregex_iterator(templ.begin(), templ.end(), token); it != std::sregex_iterator();
         ++it)
        keys.push_back((*it)[1].str());
    return keys;
}

// Pads to two digits without cutting longer numbers: 7 gives "ach07", 58 gives "ach58" and 100
// gives "ach100".
std::string Id(int n)
{
    return fmt::format("ach{:02}", n);
}
} // namespace

// Part of the list is built from the data: a featured country X adds "PlayingWithX", and each
// difficulty adds its enumerator name after "Difficulty". A new country or difficulty therefore
// demands a new property in the table.
std::vector<std::string> RequiredAchievementPropertyNames(const std::vector<std::string>& featuredCountries)
{
    std::vector<std::string> names = {"CaseLowerThan20k",
                                      "DeathGreaterThan100k",
                                      "DeathLowerThan5k",
                                      "DateGreaterThan2021Jan1",
                                      "DayPassedLessThan120Days",
                                      "DecideCurfew",
                                      "EscapeFromHospital3Times",
                                      "BadEvents5Times",
                                      "GameWin",
                                      "GameWin_Doomsday",
                                      "GameOver",
                                      "WonWithEveryCountry",
                                      "WonWithEveryCountry_Doomsday"};
    for (const auto& c : featuredCountries)
        names.push_back("PlayingWith" + c);
    // Counting from 0 to the maximum relies on the difficulty values having no gaps.
    for (int d = 0; d <= EnumMaxValue<GameDifficulty>(); ++d)
        names.push_back("Difficulty" + std::string(ToString(static_cast<GameDifficulty>(d))));
    return names;
}

// Properties are walked before achievements, because the achievement rows are checked against the
// finished set of property names. Entries are appended to `references`, which is not cleared
// first.
std::vector<DataProblem> CheckAchievementTable(const AchievementTableResult& table,
                                               const std::vector<std::string>& featuredCountries,
                                               AchievementTableReferences& references)
{
    // Starts from the problems the parser already found, so the caller gets both kinds in one
    // list.
    std::vector<DataProblem> problems = table.problems;
    // A file that was not read ends the check here; going on would report each required property
    // and id as missing and bury the real cause.
    if (!table.fileRead)
        return problems;
    const std::string file = DataAssetFileName(AchievementTableData::kResourcePath);
    const std::string base(AchievementTableData::kRootMember);
    auto problem = [&](const std::string& member, const std::string& message) {
        problems.push_back({file, base + "." + member, message});
    };
    auto checkTemplate = [&](const std::string& member, const std::string& templ)
    {
        // A template without any token is a problem, which also covers an empty title or
        // description. Literal text next to a token is accepted.
        auto keys = Keys(templ);
        if (keys.empty())
            problem(member, fmt::format("\"{}\" names no text key (write it as ${{Key}})", templ));
        for (auto& key : keys)
            references.textKeys.emplace_back(std::move(key), base + "." + member);
    };

    std::set<std::string> propertyNames;
    for (size_t i = 0; i < table.data.properties.size(); ++i)
    {
        const auto& p = table.data.properties[i];
        std::string member = fmt::format("properties[{}]", i);
        // The insert fails on a repeated name, so the second and later rows are reported, not the
        // first.
        if (!propertyNames.insert(p.name).second)
            problem(member + ".name", fmt::format("\"{}\" is defined twice", p.name));
        // Progress text is optional, so only a filled one is checked as a template.
        if (!p.progressText.empty())
            checkTemplate(member + ".progressText", p.progressText);
    }
    for (const auto& name : RequiredAchievementPropertyNames(featuredCountries))
        if (!propertyNames.count(name))
            problem("properties", fmt::format("has no property \"{}\", which the game writes", name));

    // The whole id has to match: "ach07" and "ach100" pass, "ach7" and "ach07b" do not.
    static const std::regex idForm("ach[0-9]{2,}");
    // The pointers refer to rows inside `table`, which stays unchanged for the length of this
    // function.
    std::map<std::string, const AchievementRow*> byId;
    std::set<std::string> titles;
    for (size_t i = 0; i < table.data.achievements.size(); ++i)
    {
        const auto& a = table.data.achievements[i];
        std::string member = fmt::format("achievements[{}]", i);
        // A malformed id is reported once and never enters `byId`, so it cannot count as a
        // duplicate or satisfy a required id. For a repeated id the first row stays in the map,
        // and the title check below looks at that one.
        if (!std::regex_match(a.id, idForm))
            problem(member + ".id",
                    fmt::format("\"{}\" is not \"ach\" and a number of two digits or more", a.id));
        else if (!byId.emplace(a.id, &a).second)
            problem(member + ".id", fmt::format("\"{}\" is the id of another achievement too", a.id));
        if (!titles.insert(a.title).second)
            problem(member + ".title",
                    fmt::format("\"{}\" is the title of another achievement too", a.title));
        checkTemplate(member + ".title", a.title);
        checkTemplate(member + ".description", a.description);
        if (a.propertyNames.empty())
            problem(member + ".propertyNames", "is empty: the achievement could never unlock");
        for (size_t k = 0; k < a.propertyNames.size(); ++k)
            if (!propertyNames.count(a.propertyNames[k]))
                problem(fmt::format("{}.propertyNames[{}]", member, k),
                        fmt::format("\"{}\" is not a property of the table", a.propertyNames[k]));
        if (a.sprite.empty())
            problem(member + ".sprite", "is missing (every achievement has an icon)");
        else
            references.icons.emplace_back(a.sprite, base + "." + member + ".sprite");
    }

    // The ids the migration and the difficulty unlocking rely on.
    for (int n = 10; n <= 62; ++n)
        if ((n < 32 || n > 35) && !byId.count(Id(n)))
            problem("achievements", fmt::format("has no achievement {}, which the game relies on", Id(n)));
    // Difficulty value d belongs to id 58 + d, so value 0 is ach58 and value 4 is ach62. This ties
    // the order of the enumeration to the ids; reordering it would demand other titles.
    for (int d = 0; d <= EnumMaxValue<GameDifficulty>(); ++d)
    {
        std::string id = Id(58 + d);
        std::string title =
            "${Achievement_WinDifficulty" + std::string(ToString(static_cast<GameDifficulty>(d))) + "}";
        // An absent row is passed over here, since the loop above already reports missing ids up
        // to ach62. The comparison is on the raw template, with its "${" and "}".
        auto it = byId.find(id);
        if (it != byId.end() && it->second->title != title)
            problem("achievements",
                    fmt::format("{} must be titled \"{}\" (the difficulty panel looks it up)", id, title));
    }
    return problems;
}

// When the table could not be read, `references` stays empty and both loops add nothing.
std::vector<DataProblem> ValidateAchievementTable(const AchievementTableResult& table,
                                                  const LanguageList& languages,
                                                  const std::vector<std::string>& featuredCountries,
                                                  const std::filesystem::path& assetRoot)
{
    AchievementTableReferences references;
    std::vector<DataProblem> problems = CheckAchievementTable(table, featuredCountries, references);
    const std::string file = DataAssetFileName(AchievementTableData::kResourcePath);
    // One problem is added per key and language, so a key absent from three languages gives three
    // entries.
    for (const auto& [key, member] : references.textKeys)
        for (const auto& entry : languages.result)
            if (!entry.lang.result.count(key))
                problems.push_back(
                    {file, member, fmt::format("the text key {} has no {} text", key, entry.lang.langKey)});
    // With an error code the file query returns false instead of throwing, so a path that cannot
    // be examined is reported as not existing.
    std::error_code ec;
    for (const auto& [icon, member] : references.icons)
        if (!std::filesystem::is_regular_file(assetRoot / icon, ec))
            problems.push_back({file, member, fmt::format("assets/{} does not exist", icon)});
    return problems;
}

} // namespace game
