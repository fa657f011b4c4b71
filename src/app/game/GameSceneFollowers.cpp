// The place for components that follow a running game in the window's game scene: achievement,
// analytics and tutorial integrators. They are attached after the one assembly built the logic
// (ctx.logic: the player info system, the rules, the clock, the managers) and after the screens,
// so they can subscribe to both. Add one line per follower here; keep its code in its own folder.
#include "app/game/ScreenBuilders.h"

namespace app
{

void AttachGameFollowers(GameSceneContext& /*ctx*/)
{
    // For example:
    // ctx.scene.CreateObject("AchievementIntegrator")->AddComponent<game::AchievementIntegrator>();
}

} // namespace app
