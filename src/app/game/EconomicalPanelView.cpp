#include "app/game/ScreenBuilders.h"

namespace app
{

void BuildEconomicalPanel(GameSceneContext&) {}

} // namespace app
