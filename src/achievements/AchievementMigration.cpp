/*
 * Reads the unlock states by id at start and grants the difficulty achievements they imply. Grants
 * go through the manager's property writes, and achievements already unlocked are passed over, so
 * running it again is harmless.
 */
#include "achievements/AchievementMigration.h"

#include "achievements/AchievementManager.h"

#include <fmt/format.h>

namespace game
{
namespace
{
std::string Id(int n)
{
    return fmt::format("ach{:02}", n);
}

void Grant(AchievementManager& manager, const std::string& id)
{
    if (!manager.GetAchievementUnlockedStateById(id))
        manager.UnlockAchievementById(id);
}
} // namespace

void AchievementMigration::Start()
{
    CheckForDifficultyAchievementsIntegrator();
}

void AchievementMigration::CheckForDifficultyAchievementsIntegrator()
{
    if (auto* manager = AchievementManager::Instance())
        CheckForDifficultyAchievementsIntegrator(*manager);
}

void AchievementMigration::CheckForDifficultyAchievementsIntegrator(AchievementManager& manager)
{
    for (int n = 10; n <= 31; ++n)
        if (manager.GetAchievementUnlockedStateById(Id(n)))
        {
            Grant(manager, "ach58");
            break;
        }
    // Independent of the loop above: a doomsday win alone also grants ach58. One match is enough,
    // hence the break.
    for (int n = 36; n <= 57; ++n)
        if (manager.GetAchievementUnlockedStateById(Id(n)))
        {
            for (int d = 58; d <= 62; ++d)
                Grant(manager, Id(d));
            break;
        }
}

} // namespace game
