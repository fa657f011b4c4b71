// The splash scene ("SplashScene"), the first scene: it plays its animation and loads the main menu.
#pragma once

namespace app
{

void RegisterSplashScene();

} // namespace app
