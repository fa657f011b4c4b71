/*
 * Goes through the listed assets once, sorts each by its top-level member and parses it with the
 * same parser the game's loads use. Problems are gathered in the report instead of being logged.
 * Checks that span files run after the loop, because they need all the countries and the decision
 * catalogue. Only records that parsed without a problem take part in them.
 */
#include "sim/DataValidation.h"

#include "platform/Resources.h"
#include "sim/DataAssets.h"

#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace game
{
namespace
{
enum class AssetKind
{
    Country,
    CountrySettings,
    PandemiSettings,
    AdmDecisions,
    GameEvents,
    Other,
};

// The first match decides, so a file with both "country" and "events" at the top level counts as a
// country and its events are not parsed.
AssetKind KindOf(const nlohmann::json& doc)
{
    if (!doc.is_object())
        return AssetKind::Other;
    if (doc.contains(DataAssetRootMember<CountryData>()))
        return AssetKind::Country;
    if (doc.contains(DataAssetRootMember<CountrySettingsData>()))
        return AssetKind::CountrySettings;
    if (doc.contains(DataAssetRootMember<PandemiSettingsData>()))
        return AssetKind::PandemiSettings;
    if (doc.contains(DataAssetRootMember<AdmDecisionData>()))
        return AssetKind::AdmDecisions;
    if (doc.contains(DataAssetRootMember<GameEventData>()))
        return AssetKind::GameEvents;
    return AssetKind::Other;
}

// Moves the parser's problems to the end of the report and passes on the record, if there is one.
// Callers that need only the problems drop the result. T cannot be deduced, so each call names it.
template <typename T>
std::optional<T> Collect(const std::string& text, const std::string& file, DataValidationReport& report)
{
    auto result = ParseDataAsset<T>(text, file);
    for (auto& p : result.problems)
        report.problems.push_back(std::move(p));
    return std::move(result.value);
}
} // namespace

DataValidationReport ValidateDataAssets()
{
    DataValidationReport report;
    struct LoadedCountry
    {
        std::string file;
        Country country;
    };
    std::vector<LoadedCountry> countries;
    // The first catalogue that parses without a problem, with its file name for messages. Later
    // ones are still parsed and counted but do not replace it.
    std::optional<std::pair<std::string, AdmDecisionData>> catalogue;
    bool hasPandemiSettings = false;
    bool hasCountrySettings = false;

    for (const auto& path : platform::Resources::ListAssets(""))
    {
        std::string file = DataAssetFileName(path);
        auto text = platform::Resources::TryLoadText(path);
        if (!text)
        {
            report.problems.push_back({file, "", "cannot be read"});
            continue;
        }
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        // Broken text has no kind, so neither counter moves.
        if (doc.is_discarded())
        {
            // Every data asset is JSON; the parser says where the text breaks.
            Collect<CountryData>(*text, file, report);
            continue;
        }
        switch (KindOf(doc))
        {
        case AssetKind::Country:
            ++report.assetsChecked;
            if (auto data = Collect<CountryData>(*text, file, report))
                countries.push_back({file, std::move(data->country)});
            break;
        case AssetKind::CountrySettings:
            ++report.assetsChecked;
            Collect<CountrySettingsData>(*text, file, report);
            // Only the exact path counts, since LoadCountrySettingsData looks nowhere else.
            // Settings found elsewhere are still parsed and counted.
            hasCountrySettings = hasCountrySettings || path == kCountrySettingsDataPath;
            break;
        case AssetKind::PandemiSettings:
            ++report.assetsChecked;
            // Set before parsing, so an unusable file reports its own problems without also being
            // called missing. The path does not matter here, as the game finds this asset by its
            // member.
            hasPandemiSettings = true;
            Collect<PandemiSettingsData>(*text, file, report);
            break;
        case AssetKind::AdmDecisions:
            ++report.assetsChecked;
            if (auto data = Collect<AdmDecisionData>(*text, file, report); data && !catalogue)
                catalogue.emplace(file, std::move(*data));
            break;
        case AssetKind::GameEvents:
            ++report.assetsChecked;
            Collect<GameEventData>(*text, file, report);
            break;
        case AssetKind::Other:
            ++report.filesSkipped;
            break;
        }
    }

    // Country ids are the keys of the case histories: each may appear once among the real
    // countries (the test country lives apart).
    std::map<std::string, std::string> firstFileOfId;
    for (const auto& c : countries)
    {
        // rfind from position 0 tests only the start of the name, so this skips files outside the
        // country folder, such as the test country's.
        if (c.file.rfind("Data/CountryData/", 0) != 0)
            continue;
        // emplace keeps an existing entry, so with one id in files A, B and C, both B and C are
        // reported as repeating A.
        auto [it, inserted] = firstFileOfId.emplace(c.country._id, c.file);
        if (!inserted)
            report.problems.push_back(
                {c.file, "country._id",
                 fmt::format("\"{}\" is also the id of {}", c.country._id, it->second)});
    }
    // Without a usable catalogue every link would look broken, so the links are left unchecked.
    if (catalogue)
    {
        std::set<std::string> ids;
        for (const auto& d : catalogue->second.decisions)
            ids.insert(d._id);
        // Unlike the id check, this covers the test country too.
        for (const auto& c : countries)
        {
            const auto& list = c.country.pandemiInfo.decisionList;
            // The index goes into the member path: the third entry is reported as decisionList[2].
            for (size_t i = 0; i < list.size(); ++i)
                if (!ids.count(list[i].admDecisionId))
                    report.problems.push_back(
                        {c.file, fmt::format("country.pandemiInfo.decisionList[{}].admDecisionId", i),
                         fmt::format("\"{}\" is not in the decision catalogue {}", list[i].admDecisionId,
                                     catalogue->first)});
        }
    }
    if (!hasPandemiSettings)
        report.problems.push_back(
            {"Data", "", "holds no pandemic settings (a file with a \"pandemiSettings\" member)"});
    if (!hasCountrySettings)
        report.problems.push_back(
            {std::string(kCountrySettingsDataPath) + ".json", "", "is missing (the economy's settings)"});
    return report;
}

} // namespace game
