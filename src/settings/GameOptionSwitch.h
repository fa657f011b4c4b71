// GameOptionSwitch: a button of the settings screen that turns one on/off member of the game options
// over, stores it at once through the options manager and shows the member's state in its label (also
// when it changed elsewhere, as full screen does with F11).
#pragma once

#include "l10n/KText.h"
#include "state/GameOptions.h"
#include "ui/KButton.h"

namespace game
{

class GameOptionSwitch : public platform::Component
{
public:
    platform::Ref<KelmGames::UI::KButton> button;
    // Shows "${Settings_On}" or "${Settings_Off}".
    platform::Ref<KText> stateText;
    bool GameOptions::*member = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    bool IsOn() const;
    // Turns the member over and stores the options.
    void Toggle();
    void Show();

private:
    platform::Ref<platform::Button> wired;
    platform::ListenerId clickListener = 0;
    platform::Ref<GameOptionsManager> heard;
    platform::ListenerId optionsListener = 0;
};

} // namespace game
