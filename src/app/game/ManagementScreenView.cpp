#include "app/game/ScreenBuilders.h"

namespace app
{

void BuildManagementScreen(GameSceneContext&) {}

} // namespace app
