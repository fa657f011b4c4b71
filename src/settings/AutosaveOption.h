// AutosaveOption: the settings screen's autosave button. It shows the autosave interval of the game
// options and each click moves it on to the next of: off, every day, every 7 days, every 30 days.
#pragma once

#include "l10n/KText.h"
#include "platform/Component.h"
#include "ui/KButton.h"

#include <cstdint>
#include <string>

namespace game
{

class AutosaveOption : public platform::Component
{
public:
    platform::Ref<KelmGames::UI::KButton> button;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The choice after `days` (a value between two choices goes on to the larger; after the last, off).
    static int32_t Next(int32_t days);
    // The label's template for an interval.
    static std::string LabelTemplate(int32_t days, TextParams& params);
    // Stores the next choice and shows it.
    void Advance();

private:
    void Refresh();
    platform::Ref<KelmGames::UI::KButton> wired;
    platform::ListenerId clickListener = 0;
};

} // namespace game
