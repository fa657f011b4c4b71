// Reads the simulation's data-asset JSON into records: missing members keep their defaults,
// unknown members are ignored, and every wrong type or unusable value becomes a DataProblem.
#pragma once

#include "platform/DataProblem.h"
#include "sim/DataAssetTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

using platform::DataProblem;

// The record of an asset, or none when it has a problem (each problem is listed). The game events
// are the exception: an event with a problem is left out of the list and the rest is kept.
template <typename T> struct DataAssetResult
{
    std::optional<T> value;
    std::vector<DataProblem> problems;
};

// The top-level member that marks a file as holding this container ("country", "events" …).
template <typename T> std::string_view DataAssetRootMember();
template <> std::string_view DataAssetRootMember<CountryData>();
template <> std::string_view DataAssetRootMember<CountrySettingsData>();
template <> std::string_view DataAssetRootMember<PandemiSettingsData>();
template <> std::string_view DataAssetRootMember<AdmDecisionData>();
template <> std::string_view DataAssetRootMember<GameEventData>();

// The container read from JSON text; `file` names the asset in problems.
template <typename T> DataAssetResult<T> ParseDataAsset(std::string_view text, std::string_view file);
template <> DataAssetResult<CountryData> ParseDataAsset(std::string_view text, std::string_view file);
template <> DataAssetResult<CountrySettingsData> ParseDataAsset(std::string_view text, std::string_view file);
template <> DataAssetResult<PandemiSettingsData> ParseDataAsset(std::string_view text, std::string_view file);
template <> DataAssetResult<AdmDecisionData> ParseDataAsset(std::string_view text, std::string_view file);
template <> DataAssetResult<GameEventData> ParseDataAsset(std::string_view text, std::string_view file);

// The checks of a record that the rules need (also applied by ParseDataAsset). Each appends its
// problems, with member paths under `prefix`.
void CheckCountry(const Country& country, std::string_view file, std::string_view prefix,
                  std::vector<DataProblem>& problems);
void CheckCountrySettings(const CountrySettings& settings, std::string_view file, std::string_view prefix,
                          std::vector<DataProblem>& problems);
void CheckCountrySettingsOverride(const CountrySettingsOverride& settings, std::string_view file,
                                  std::string_view prefix, std::vector<DataProblem>& problems);
void CheckPandemiSettings(const PandemiSettings& settings, std::string_view file, std::string_view prefix,
                          std::vector<DataProblem>& problems);

} // namespace game
