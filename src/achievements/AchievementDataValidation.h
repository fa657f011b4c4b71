// The check of the achievement table for `outbreak-tool validate`: unique ids and titles, properties
// that exist, text keys in every language, icons that exist, and the rows the code relies on.
#pragma once

#include "achievements/AchievementTableData.h"
#include "l10n/Language.h"
#include "sim/DataAssetParser.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game
{

// The property names the achievement triggers write (the country and difficulty ones included).
std::vector<std::string> RequiredAchievementPropertyNames(const std::vector<std::string>& featuredCountries);

// Checks a read table against the language file's texts, the featured countries and the asset folder.
std::vector<DataProblem> ValidateAchievementTable(const AchievementTableResult& table,
                                                  const LanguageList& languages,
                                                  const std::vector<std::string>& featuredCountries,
                                                  const std::filesystem::path& assetRoot);

// The same on the data folder's "Data/AchievementData", "LanguageFiles/languageFile" and
// "Data/FeaturedCountries", and the asset folder.
std::vector<DataProblem> ValidateAchievementData();

} // namespace game
