#include "app/game/ScreenBuilders.h"

namespace app
{

void BuildCountrySelection(GameSceneContext&) {}

} // namespace app
