// The game scene ("GameScene"): the running game's logic objects and its screens.
#pragma once

#include <string>

namespace app
{

void RegisterGameScene();
// A country whose new game starts as soon as the scene finds no stored game (`--new-game ID`).
void SetPendingNewGame(std::string countryId);

} // namespace app
