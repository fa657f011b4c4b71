#include "app/game/ScreenBuilders.h"

namespace app
{

void BuildDecisionPanel(GameSceneContext&) {}

} // namespace app
