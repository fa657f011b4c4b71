// Slider: a value between a minimum and a maximum set by dragging along its track, shown by a fill
// rectangle and a handle; raises onValueChanged when the value changes.
#pragma once

#include "platform/ui/Selectable.h"

namespace platform
{

enum class SliderDirection
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom
};

class Slider : public Selectable
{
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Signal<float> onValueChanged;

    float value() const { return current; }
    // Clamped to the range (and rounded with wholeNumbers); raises onValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnEnable() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    bool WantsDrag() const override { return IsInteractable(); }
    // Places the fill and the handle for the current value.
    void UpdateVisuals();

private:
    float Clamp(float v) const;
    void SetFromPointer(Vector2 windowPixel);
    float current = 0.0f;
};

} // namespace platform
