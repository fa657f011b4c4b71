// CasePaletteSwitch: the settings button that picks the colour scale of cases (reds, or the
// colour-blind-safe cividis); a click switches the game option at once and the label names the scale
// in use.
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"
#include "state/GameOptions.h"
#include "ui/KButton.h"

#include <string>

namespace game
{

class CasePaletteSwitch : public platform::Component
{
public:
    platform::Ref<KelmGames::UI::KButton> button;

    void OnEnable() override;
    void OnDisable() override;

    // Switches to the other palette and stores the choice.
    void Toggle();
    // The label's template for a palette.
    static std::string LabelTemplate(CasePalette palette);

private:
    void ShowLabel();

    platform::Ref<KelmGames::UI::KButton> wired;
    platform::ListenerId clickListener = 0;
};

} // namespace game
