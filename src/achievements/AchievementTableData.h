// The achievement and property tables as data ("Data/AchievementData"): read at start and built into
// the achievement manager through its authoring operations; the code holds none of their rows.
#pragma once

#include "achievements/AchievementProperty.h"
#include "sim/DataAssetParser.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

class AchievementManager;

struct AchievementPropertyRow
{
    std::string name;
    AchievementActivationRule activationRule = AchievementActivationRule::ACTIVE_IF_GREATER_THAN;
    float activationValue = 0.0f;
    float initialValue = 0.0f;
    std::string progressText;
};

struct AchievementRow
{
    std::string id;
    std::string title;
    std::string description;
    // The icon, an asset path under assets/ ("images/achievements/GameWin.svg", "flags/TUR.png").
    std::string sprite;
    std::vector<std::string> propertyNames;
};

struct AchievementTableData
{
    static constexpr std::string_view kResourcePath = "Data/AchievementData";
    static constexpr std::string_view kRootMember = "achievementData";

    std::vector<AchievementPropertyRow> properties;
    std::vector<AchievementRow> achievements;
};

struct AchievementTableResult
{
    // The rows that read; a row with a problem is left out (and listed).
    AchievementTableData data;
    bool fileRead = false;
    std::vector<DataProblem> problems;
};

// Reads the table's JSON text; `file` names it in the problems.
AchievementTableResult ParseAchievementTable(std::string_view text, const std::string& file);
// Reads "Data/AchievementData" from the data folder.
AchievementTableResult LoadAchievementTable();
// Builds the tables through the authoring operations (AddProperty, AddAchievement, then the row's id).
void ApplyAchievementTable(const AchievementTableData& data, AchievementManager& manager);

} // namespace game
