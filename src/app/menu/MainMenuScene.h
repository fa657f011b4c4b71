// The main menu scene ("MainMenuScene"): new game with the difficulty choice, continue, settings.
#pragma once

#include "platform/GameObject.h"

namespace app
{

void RegisterMainMenuScene();

// The settings card: music and effects switches, the case palette, the language list, the help
// entries and the close button (the back key stores the choices as the close button does). The main
// menu and the game's pause card open it.
void SettingsPanelTemplate(platform::GameObject& root);

} // namespace app
