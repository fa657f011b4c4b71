// InfoTooltip: a short explanation that shows beside an element while the pointer rests on it (the
// figures of the management screen); one tooltip card per scene, drawn above the screens.
#pragma once

#include "l10n/KText.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace app
{

class InfoTooltip : public platform::PointerHandler
{
public:
    // The text template shown (${key} tokens); while empty the tooltip does not show (a disabled
    // button's reason is set only while it is disabled).
    std::string textTemplate;
    // The parameters of the template's keys.
    game::TextParams textParams;
    // Seconds the pointer rests on the element before the tooltip shows (real time).
    float showDelay = 0.35f;

    bool WantsPress() const override { return false; }
    void OnPointerEnter(platform::PointerEventData&) override;
    void OnPointerExit(platform::PointerEventData&) override;
    void Update() override;
    void OnDisable() override;

    // Whether the pointer rests on the element.
    bool IsHovered() const { return hovered; }

    // The scene's tooltip card, when one has been made.
    static platform::GameObject* Card();

private:
    void Show();
    void Hide();

    bool hovered = false;
    bool shown = false;
    double enteredAt = 0;
};

} // namespace app
