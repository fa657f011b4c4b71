#include "app/game/ScreenBuilders.h"

namespace app
{

void InstallGameEventPanel(GameSceneContext&) {}

} // namespace app
