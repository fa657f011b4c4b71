// The main menu's difficulty panel as scene data: a modal card with the five difficulty cards, their
// lock icons and locked-description popup, Play and Close.
#pragma once

#include "platform/GameObject.h"

namespace game
{
class SelectDifficultyManager;
}

namespace app
{

game::SelectDifficultyManager* BuildDifficultyPanel(platform::GameObject* canvas);

} // namespace app
