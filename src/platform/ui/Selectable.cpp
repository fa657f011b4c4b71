/*
 * Derives an interaction state from pointer flags, interactability and the current selection, and
 * fades the target graphic to that state's tint. Pointer events only change flags or the
 * selection; LateUpdate picks up the result, so a change of group state or colours needs no
 * notification. Button adds a click signal behind the same interactable check.
 */
#include "platform/ui/Selectable.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>

namespace platform
{

bool Selectable::IsInteractable() const
{
    return interactable && gameObject() && CombinedGroupState(gameObject()).interactable;
}

SelectionState Selectable::CurrentState() const
{
    // The order is the priority: a forced state beats even Disabled, and Disabled hides hover and
    // press. A press whose pointer has moved off is not shown as Pressed.
    if (forcedState)
        return *forcedState;
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pressed && hovered)
        return SelectionState::Pressed;
    if (hovered)
        return SelectionState::Highlighted;
    if (EventSystem::currentSelectedGameObject() == gameObject())
        return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::Awake()
{
    if (!targetGraphic)
        targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    // Flags left from before a disable are dropped, as the matching exit or release may not have
    // arrived.
    hovered = false;
    pressed = false;
    ApplyState(true);
}

void Selectable::LateUpdate()
{
    ApplyState(false);
}

void Selectable::ApplyStateInstantly()
{
    ApplyState(true);
}

void Selectable::ApplyState(bool instant)
{
    SelectionState state = CurrentState();
    Graphic* g = targetGraphic.get();
    if (!g)
        return;
    Color c;
    switch (state)
    {
    case SelectionState::Normal:
        c = colors.normalColor;
        break;
    case SelectionState::Highlighted:
        c = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = colors.pressedColor;
        break;
    case SelectionState::Selected:
        c = colors.selectedColor;
        break;
    case SelectionState::Disabled:
        c = colors.disabledColor;
        break;
    }
    float m = colors.colorMultiplier;
    // Each channel is capped at 1: 0.78 with a multiplier of 2 gives 1, not 1.56.
    c = {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)};
    // Colours may change after the control was made: the tint follows the colour, not only the state.
    if (!instant && shownState == state && shownColor == c)
        return;
    shownState = state;
    shownColor = c;
    g->CrossFadeColor(c, instant ? 0.0f : colors.fadeDuration, true);
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsInteractable())
        return;
    pressed = true;
    EventSystem::SetSelectedGameObject(gameObject());
}

void Button::OnPointerClick(PointerEventData&)
{
    Press();
}

void Button::Press()
{
    // Checked here too because code can call Press directly, without a pointer event.
    if (isActiveAndEnabled() && IsInteractable())
        onClick.Raise();
}

} // namespace platform
