/*
 * Locates the simulation's JSON assets and turns them into records or name lists. The country and
 * settings loads go straight to a known resource path, while the pandemic settings, decisions and
 * events go through FindDataAssetPath, which picks a file by its top-level member. Its result is
 * only a path, so the header's templates read the file again to parse it and log problems. Nothing
 * is cached here between calls.
 */
#include "sim/DataAssets.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game
{

std::string DataAssetFileName(std::string_view resourcePath)
{
    auto file = platform::Resources::Resolve(resourcePath);
    if (!file)
        return std::string(resourcePath);
    // Lexical, so that a data folder of symbolic links names the files as they are listed.
    auto relative = file->lexically_relative(platform::Resources::DataRoot());
    // The relative path is empty when the two share no root, and starts with ".." when the file
    // lies outside the data folder. With root /g/data, /g/data/CountryData/TUR.json becomes
    // CountryData/TUR.json, but /g/x.json would be ../x.json and keeps its full path.
    if (relative.empty() || *relative.begin() == "..")
        return file->string();
    return relative.generic_string();
}

std::optional<std::string> FindDataAssetPath(std::string_view rootMember, std::string_view folder,
                                             std::string_view preferred)
{
    // The quotes keep "events" from matching inside a longer name such as "oldEvents" or
    // "events2".
    auto needle = fmt::format("\"{}\"", rootMember);
    auto holds = [&](const std::string& path)
    {
        auto text = platform::Resources::TryLoadText(path);
        // A textual check first: most assets of other types never mention the member.
        if (!text || text->find(needle) == std::string::npos)
            return false;
        // With exceptions off, malformed JSON gives a discarded value, which is not an object, so
        // a broken file is passed over and the search goes on. Parsing also rules out a nested
        // member or a text value of the same name.
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        return doc.is_object() && doc.contains(rootMember);
    };
    if (!preferred.empty() && platform::Resources::Resolve(preferred) && holds(std::string(preferred)))
        return std::string(preferred);
    for (const auto& path : platform::Resources::ListAssets(folder))
        if (holds(path))
            return path;
    return std::nullopt;
}

std::optional<std::vector<std::string>> ParseCountryNameList(std::string_view text, std::string_view member,
                                                             platform::DataProblems& problems)
{
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object())
    {
        problems.Add("", doc.is_discarded() ? "not valid JSON" : "expected an object");
        return std::nullopt;
    }
    auto list = doc.find(member);
    if (list == doc.end() || !list->is_array() || list->empty())
    {
        problems.Add(std::string(member), "must be a non-empty list of country asset names");
        return std::nullopt;
    }
    std::vector<std::string> names;
    // Bad entries don't reject the list: ["TUR", "", 5] yields just TUR, with problems at [1] and
    // [2]. If all are bad, the result is an empty list, not none.
    for (size_t i = 0; i < list->size(); ++i)
    {
        const auto& n = (*list)[i];
        if (n.is_string() && !n.get<std::string>().empty())
            names.push_back(n.get<std::string>());
        else
            problems.Add(fmt::format("{}[{}]", member, i), "expected a country asset name");
    }
    return names;
}

std::vector<std::string> LoadCountryRoster()
{
    auto text = platform::Resources::LoadText(kCountryRosterPath);
    if (!text)
        return {};
    platform::DataProblems problems(DataAssetFileName(kCountryRosterPath));
    return ParseCountryNameList(*text, "countryNames", problems).value_or(std::vector<std::string>{});
}

std::optional<CountryData> LoadCountryData(std::string_view assetName, bool useTestFolder)
{
    if (useTestFolder)
        return LoadDataAsset<CountryData>(kTestCountryPath);
    return LoadDataAsset<CountryData>(std::string(kCountryDataFolder) + std::string(assetName));
}

void LoadCountryDataAsync(std::string_view assetName, bool useTestFolder,
                          std::function<void(std::optional<CountryData>)> done)
{
    // An owned string, since the view's text may be gone before the background load finishes.
    std::string path = useTestFolder ? std::string(kTestCountryPath)
                                     : std::string(kCountryDataFolder) + std::string(assetName);
    LoadDataAssetAsync<CountryData>(std::move(path), std::move(done));
}

std::optional<CountrySettingsData> LoadCountrySettingsData()
{
    return LoadDataAsset<CountrySettingsData>(kCountrySettingsDataPath);
}

void LoadCountrySettingsDataAsync(std::function<void(std::optional<CountrySettingsData>)> done)
{
    LoadDataAssetAsync<CountrySettingsData>(std::string(kCountrySettingsDataPath), std::move(done));
}

std::optional<PandemiSettingsData> LoadPandemiSettingsData()
{
    // The record is read fresh from the file, so the holder's copy shares nothing with anyone.
    return LoadFirstDataAsset<PandemiSettingsData>(kDataFolder, kPandemiSettingsDataPath);
}

std::optional<AdmDecisionData> LoadAdmDecisionData()
{
    return LoadFirstDataAsset<AdmDecisionData>(kDataFolder, kAdmDecisionDataPath);
}

std::optional<GameEventData> LoadGameEventData()
{
    return LoadFirstDataAsset<GameEventData>(kDataFolder, kGameEventDataPath);
}

} // namespace game
