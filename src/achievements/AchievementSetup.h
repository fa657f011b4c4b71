// The achievement manager's object as the game builds it: the manager with its toaster and migration,
// its tables built from the shipped data (or the rows given).
#pragma once

#include "achievements/AchievementTableData.h"

namespace platform
{
class GameObject;
}

namespace game
{

class AchievementManager;

// Adds the toaster, the manager and the migration to `object` and builds the tables from `table` (the
// shipped "Data/AchievementData" when none; its problems are logged as errors, and the rows that read
// are used). Call it before the object wakes (while its scene is being built, or on an inactive object).
AchievementManager* SetUpAchievementManager(platform::GameObject& object,
                                            const AchievementTableData* table = nullptr);

} // namespace game
