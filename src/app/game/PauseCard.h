// The pause card of the game: the back key with no popup open shows it over the management screen
// (the days wait): resume, settings, help, main menu.
#pragma once

#include "platform/GameObject.h"

#include <functional>

namespace app
{

// Opens the pause card under `canvas`; `mainMenu` leaves the game for the main menu.
void ShowPauseCard(platform::GameObject* canvas, std::function<void()> mainMenu);

} // namespace app
