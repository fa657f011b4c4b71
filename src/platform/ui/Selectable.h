// Pointer handlers and the platform controls' base: Selectable (interactable flag, tint per
// interaction state faded on its target graphic) and Button (click signal).
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"
#include "platform/ui/Graphic.h"

#include <optional>

namespace platform
{

struct PointerEventData
{
    Vector2 position;      // window pixels
    Vector2 delta;         // window pixels since the last frame
    Vector2 pressPosition; // where the pointer went down
    Vector2 scrollDelta;   // wheel steps (y up)
    int button = 0;
};

// A component that receives pointer events from the event system (on its object or a child).
class PointerHandler : public Component
{
public:
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
    // Whether a drag that starts on this element (or a child) is delivered here.
    virtual bool WantsDrag() const { return false; }
    virtual bool WantsScroll() const { return false; }
    // Whether pressing on this element starts a press (and a click on release).
    virtual bool WantsPress() const { return true; }
};

enum class SelectionState
{
    Normal,
    Highlighted,
    Pressed,
    Selected,
    Disabled
};

struct ColorBlock
{
    Color normalColor = Color::White();
    Color highlightedColor = {0.96f, 0.96f, 0.96f, 1};
    Color pressedColor = {0.78f, 0.78f, 0.78f, 1};
    Color selectedColor = {0.96f, 0.96f, 0.96f, 1};
    Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class Selectable : public PointerHandler
{
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Interactable itself and under canvas groups that allow interaction.
    bool IsInteractable() const;
    SelectionState CurrentState() const;
    // Shows one state whatever the pointer does (for showcases); none goes back to normal behaviour.
    void ForceState(std::optional<SelectionState> state) { forcedState = state; }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnPointerEnter(PointerEventData&) override { hovered = true; }
    void OnPointerExit(PointerEventData&) override { hovered = false; }
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override { pressed = false; }
    bool WantsPress() const override { return IsInteractable(); }

    // Applies the tint of the current state now (no fade).
    void ApplyStateInstantly();

protected:
    void ApplyState(bool instant);

private:
    std::optional<SelectionState> forcedState;
    std::optional<SelectionState> shownState;
    Color shownColor;
    bool hovered = false;
    bool pressed = false;
};

class Button : public Selectable
{
public:
    Signal<> onClick;
    void OnPointerClick(PointerEventData&) override;
    // Raises onClick as a click would (when interactable).
    void Press();
};

} // namespace platform
