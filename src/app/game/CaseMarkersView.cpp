#include "app/game/ScreenBuilders.h"

namespace app
{

void BuildCaseMarkers(GameSceneContext&) {}

} // namespace app
