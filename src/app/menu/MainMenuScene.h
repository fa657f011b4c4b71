// The main menu scene ("MainMenuScene"): new game with the difficulty choice, continue, settings.
#pragma once

#include "platform/GameObject.h"

namespace app
{

void RegisterMainMenuScene();

// The settings card in two columns (so it fits a 720-pixel-high window): sound, help and the tutorial
// on the left; the language list and the game options on the right; the close button (the back key
// stores the choices as the close button does). The main menu and the game's pause card open it.
void SettingsPanelTemplate(platform::GameObject& root);

} // namespace app
