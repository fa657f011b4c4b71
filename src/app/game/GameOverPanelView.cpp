#include "app/game/ScreenBuilders.h"

namespace app
{

void InstallGameOverPanel(GameSceneContext&) {}

} // namespace app
