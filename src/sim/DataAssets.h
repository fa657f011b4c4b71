// Loading the simulation's data assets through the resources: by path, in the background, or the
// first asset of a type under a folder. Every problem is logged as one error naming file and member.
#pragma once

#include "platform/Log.h"
#include "platform/Resources.h"
#include "sim/DataAssetParser.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game
{

// Resource paths of the game's assets.
inline constexpr std::string_view kCountryDataFolder = "Data/CountryData/";
inline constexpr std::string_view kTestCountryPath = "Data/TestData/TESTCOUNTRY";
inline constexpr std::string_view kCountrySettingsDataPath = "Data/CountrySettingsData";
inline constexpr std::string_view kPandemiSettingsDataPath = "Data/PandemiSettingsData";
inline constexpr std::string_view kAdmDecisionDataPath = "Data/AdmDecisionData";
inline constexpr std::string_view kGameEventDataPath = "Data/GameEventData";
inline constexpr std::string_view kDataFolder = "Data";
inline constexpr std::string_view kCountryRosterPath = "Data/CountryRoster";
inline constexpr std::string_view kFeaturedCountriesPath = "Data/FeaturedCountries";

// Parses the text and logs each problem as an error; none when there is any.
template <typename T> std::optional<T> ParseDataAssetLogged(std::string_view text, std::string_view file)
{
    auto result = ParseDataAsset<T>(text, file);
    for (const auto& problem : result.problems)
        platform::Log::Error("Data asset {}", problem.ToString());
    return std::move(result.value);
}

// The file name used in problems: the resource path's file relative to the data folder.
std::string DataAssetFileName(std::string_view resourcePath);

// The asset at a resource path ("Data/CountryData/TUR"); none (logged) when missing or unusable.
template <typename T> std::optional<T> LoadDataAsset(std::string_view resourcePath)
{
    auto text = platform::Resources::LoadText(resourcePath);
    if (!text)
        return std::nullopt;
    return ParseDataAssetLogged<T>(*text, DataAssetFileName(resourcePath));
}

// The same in the background: `done` runs on the main thread in a later frame.
template <typename T>
void LoadDataAssetAsync(std::string resourcePath, std::function<void(std::optional<T>)> done)
{
    auto file = DataAssetFileName(resourcePath);
    platform::Resources::LoadTextAsync(std::move(resourcePath),
                                       [file, done = std::move(done)](std::optional<std::string> text)
                                       {
                                           if (!text)
                                               done(std::nullopt);
                                           else
                                               done(ParseDataAssetLogged<T>(*text, file));
                                       });
}

// The resource path of the first asset of this type under `folder` (sorted resource-path order),
// recognised by its top-level member; `preferred` is tried first when given. None when there is none.
std::optional<std::string> FindDataAssetPath(std::string_view rootMember, std::string_view folder,
                                             std::string_view preferred = {});

// The first asset of this type under `folder`; none (logged) when there is none or it is unusable.
template <typename T>
std::optional<T> LoadFirstDataAsset(std::string_view folder = kDataFolder, std::string_view preferred = {})
{
    auto path = FindDataAssetPath(DataAssetRootMember<T>(), folder, preferred);
    if (!path)
    {
        platform::Log::Error("Data asset: no asset with a \"{}\" member under {}", DataAssetRootMember<T>(),
                             folder);
        return std::nullopt;
    }
    return LoadDataAsset<T>(*path);
}

// A list of country asset names under `member` ({"countryNames": ["TUR", ...]}): none when the file
// has no such list; names that are not non-empty texts are left out and reported.
std::optional<std::vector<std::string>> ParseCountryNameList(std::string_view text, std::string_view member,
                                                             platform::DataProblems& problems);
// The roster of the game scene ("Data/CountryRoster", member "countryNames"); empty (logged) when
// missing or unusable.
std::vector<std::string> LoadCountryRoster();

// The game's loads: a country by asset name (or the test country), the settings, the pandemic
// settings (a copy of the asset's record), the decision catalogue and the game events.
std::optional<CountryData> LoadCountryData(std::string_view assetName, bool useTestFolder = false);
void LoadCountryDataAsync(std::string_view assetName, bool useTestFolder,
                          std::function<void(std::optional<CountryData>)> done);
std::optional<CountrySettingsData> LoadCountrySettingsData();
void LoadCountrySettingsDataAsync(std::function<void(std::optional<CountrySettingsData>)> done);
std::optional<PandemiSettingsData> LoadPandemiSettingsData();
std::optional<AdmDecisionData> LoadAdmDecisionData();
std::optional<GameEventData> LoadGameEventData();

} // namespace game
