/*
 * Puts the toaster, manager and migration on one object and links the manager to its toaster, then
 * fills the manager's tables from the caller's rows or, without them, from the shipped file.
 */
#include "achievements/AchievementSetup.h"

#include "achievements/AchievementManager.h"
#include "achievements/AchievementMigration.h"
#include "achievements/AchievementToaster.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace game
{

AchievementManager* SetUpAchievementManager(platform::GameObject& object, const AchievementTableData* table)
{
    auto* toaster = object.AddComponent<AchievementToaster>();
    auto* manager = object.AddComponent<AchievementManager>();
    manager->toaster = toaster;
    object.AddComponent<AchievementMigration>();
    if (table)
    {
        ApplyAchievementTable(*table, *manager);
        return manager;
    }
    AchievementTableResult shipped = LoadAchievementTable();
    for (const auto& problem : shipped.problems)
        platform::Log::Error("Data asset " + problem.ToString());
    // Problems do not stop the setup: if the file could not be read, the data is empty and no rows
    // are added.
    ApplyAchievementTable(shipped.data, *manager);
    return manager;
}

} // namespace game
