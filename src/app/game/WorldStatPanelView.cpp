#include "app/game/ScreenBuilders.h"

namespace app
{

void BuildWorldStatPanel(GameSceneContext&) {}

} // namespace app
