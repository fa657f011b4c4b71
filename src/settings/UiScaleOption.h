// UiScaleOption: the settings screen's interface size button. It shows the UI scale of the game options
// and each click moves it on to the next size (80 % … 150 %, then back to 80 %), stored and applied at once.
#pragma once

#include "platform/Component.h"
#include "ui/KButton.h"

#include <cstdint>
#include <string>

namespace game
{

class UiScaleOption : public platform::Component
{
public:
    platform::Ref<KelmGames::UI::KButton> button;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The size after `percent` (a value between two sizes goes on to the larger; after the last, the first).
    static int32_t Next(int32_t percent);
    // The label's template for a size.
    static std::string LabelTemplate(int32_t percent);
    // Stores the next size and shows it.
    void Advance();

private:
    void Refresh();
    platform::Ref<KelmGames::UI::KButton> wired;
    platform::ListenerId clickListener = 0;
};

} // namespace game
