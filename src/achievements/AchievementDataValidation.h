// The check of the achievement table (part of `outbreak-tool validate`): unique ids and titles,
// properties that exist, templates, the rows the game relies on, and what the table names elsewhere
// (text keys, icons).
#pragma once

#include "achievements/AchievementTableData.h"
#include "l10n/Language.h"
#include "sim/DataAssetParser.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace game
{

// The property names the achievement triggers write (the country and difficulty ones included).
std::vector<std::string> RequiredAchievementPropertyNames(const std::vector<std::string>& featuredCountries);

// What a table names in other files: the text keys of its templates and its icons, each with the
// member that names it.
struct AchievementTableReferences
{
    std::vector<std::pair<std::string, std::string>> textKeys; // key, member
    std::vector<std::pair<std::string, std::string>> icons;    // file under assets/, member
};

// The checks within a read table, given the featured countries; what it names elsewhere goes to
// `references`.
std::vector<DataProblem> CheckAchievementTable(const AchievementTableResult& table,
                                               const std::vector<std::string>& featuredCountries,
                                               AchievementTableReferences& references);

// The same, with the references checked against the language file's texts and the asset folder.
std::vector<DataProblem> ValidateAchievementTable(const AchievementTableResult& table,
                                                  const LanguageList& languages,
                                                  const std::vector<std::string>& featuredCountries,
                                                  const std::filesystem::path& assetRoot);

} // namespace game
