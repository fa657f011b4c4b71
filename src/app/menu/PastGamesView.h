// The main menu's "Past games" card: the best score of each difficulty and the list of finished games.
#pragma once

#include "platform/GameObject.h"

namespace app
{

// Builds the card into `root` (an object without components); it destroys itself when closed.
void PastGamesPanelTemplate(platform::GameObject& root);

} // namespace app
