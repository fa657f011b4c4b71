// The main menu scene ("MainMenuScene"): new game with the difficulty choice, continue, settings.
#pragma once

namespace app
{

void RegisterMainMenuScene();

} // namespace app
