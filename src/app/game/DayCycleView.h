// The management screen's time of day: a sky glow cycling through the day's colours (a darker, redder
// palette on DOOMSDAY), a sun crossing above the country, the country's shadow swinging round; and the
// coin burst that flies to the money figure.
#pragma once

#include "app/game/GameSceneContext.h"

namespace platform
{
class GameObject;
class RectTransform;
} // namespace platform

namespace app
{

// Under `screen`, before the silhouette is made (so it draws behind); returns the day controller's object.
platform::GameObject* BuildDayCycle(platform::GameObject* screen);
// Gives the silhouette the shadow the day cycle swings.
void AttachDayShadow(platform::GameObject* dayCycle, platform::GameObject* silhouette);
// The coin burst over every screen of the game scene, its coins flying to `moneyFigure`.
void BuildCoinBurst(GameSceneContext& ctx, platform::RectTransform* moneyFigure);

} // namespace app
