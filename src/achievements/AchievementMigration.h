// AchievementMigration: grants the difficulty wins that older progress implies: a country win
// (ach10-ach31) grants the EASY win (ach58), a doomsday country win (ach36-ach57) all five (ach58-ach62).
#pragma once

#include "platform/Component.h"

namespace game
{

class AchievementManager;

class AchievementMigration : public platform::Component
{
public:
    void Start() override;

    // The migration on the live achievement manager (nothing without one).
    static void CheckForDifficultyAchievementsIntegrator();
    // The same on a given manager.
    static void CheckForDifficultyAchievementsIntegrator(AchievementManager& manager);
};

} // namespace game
