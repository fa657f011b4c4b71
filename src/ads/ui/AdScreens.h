// The advertisement screens: the dummy panel templates of a development build and the house
// presenter of the local network.
#pragma once

#include "platform/SceneManager.h"

namespace game
{

class AdManager;

platform::ObjectTemplate RewardedDummyPanelTemplate();
platform::ObjectTemplate IntersitialDummyPanelTemplate();
platform::ObjectTemplate BannerDummyPanelTemplate();

// Gives the manager its three dummy panels and the local network the house presenter.
void InstallAdScreens(AdManager& manager, float houseAdCountdownSeconds = 5.0f);

} // namespace game
