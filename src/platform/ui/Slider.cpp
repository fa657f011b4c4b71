/*
 * Keeps one number inside a range, shows it as anchor positions and turns a pointer position back
 * into that number. Presses and drags go through SetFromPointer to SetNormalizedValue and on to
 * SetValue, where Clamp limits the result and listeners are told. Each path that stores a value
 * then calls UpdateVisuals, which reads it back as a share from 0 to 1.
 */
#include "platform/ui/Slider.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

namespace platform
{

float Slider::Clamp(float v) const
{
    // std::clamp needs its low bound not above its high one, so the ends are sorted first and a
    // range of 10 down to 0 works too.
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::round(v);
    return v;
}

void Slider::SetValue(float v)
{
    float c = Clamp(v);
    // Compared after clamping, so dragging on past the end of the track raises nothing more.
    if (c == current)
        return;
    // Stored and shown before the signal, so a listener that reads value() gets the new one.
    current = c;
    UpdateVisuals();
    onValueChanged.Raise(current);
}

void Slider::SetValueWithoutNotify(float v)
{
    current = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const
{
    // An empty range would divide by zero below. Reversed ends need no special case: 7.5 in a
    // range of 10 to 0 gives -2.5 / -10 = 0.25.
    if (maxValue == minValue)
        return 0.0f;
    return std::clamp((current - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t)
{
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    current = Clamp(current);
    UpdateVisuals();
}

void Slider::LateUpdate()
{
    Selectable::LateUpdate();
    // Range, direction and rectangles are public fields without setters, so placing again here
    // picks up direct changes.
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    float t = normalizedValue();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = horizontal ? 0 : 1;
    auto set = [&](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    // The fill grows from the starting end: at 0.25 it spans anchors 0 to 0.25, or 0.75 to 1 when
    // reversed, and is stretched fully across the other axis.
    if (auto* fill = fillRect.get())
    {
        Vector2 mn = fill->anchorMin;
        Vector2 mx = fill->anchorMax;
        set(mn, reversed ? 1 - t : 0);
        set(mx, reversed ? 1 : t);
        (axis == 0 ? mn.y : mn.x) = 0;
        (axis == 0 ? mx.y : mx.x) = 1;
        fill->anchorMin = mn;
        fill->anchorMax = mx;
    }
    if (auto* handle = handleRect.get())
    {
        Vector2 mn = handle->anchorMin;
        Vector2 mx = handle->anchorMax;
        float p = reversed ? 1 - t : t;
        set(mn, p);
        set(mx, p);
        (axis == 0 ? mn.y : mn.x) = 0;
        (axis == 0 ? mx.y : mx.x) = 1;
        handle->anchorMin = mn;
        handle->anchorMax = mx;
    }
}

void Slider::SetFromPointer(Vector2 windowPixel)
{
    // The handle's parent comes first because the handle's anchors are shares of that rectangle,
    // which keeps the handle under the pointer.
    RectTransform* area = nullptr;
    if (auto* h = handleRect.get())
        area = h->parentRect();
    if (!area)
        if (auto* f = fillRect.get())
            area = f->parentRect();
    if (!area)
        area = gameObject()->GetComponent<RectTransform>();
    if (!area)
        return;
    Rect r = area->rect();
    Vector2 local = area->WindowToLocal(windowPixel);
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    // With r.x -100 and width 200, a local x of -50 gives 0.25. An area without size gives 0
    // instead of dividing by zero.
    float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e)
{
    Selectable::OnPointerDown(e);
    if (IsInteractable())
        SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e)
{
    if (IsInteractable())
        SetFromPointer(e.position);
}

} // namespace platform
