#include "app/game/ScreenBuilders.h"

namespace app
{

void InstallDebugMenu(GameSceneContext&) {}

} // namespace app
