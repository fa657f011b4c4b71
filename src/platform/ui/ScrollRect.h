// ScrollRect: a scroll view that moves its content inside a clipped viewport by dragging or the
// mouse wheel, with a normalised position (0 at the bottom/left, 1 at the top/right) and its change signal.
#pragma once

#include "platform/ui/Selectable.h"

namespace platform
{

class ScrollRect : public PointerHandler
{
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // none: this element
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40.0f; // reference units per wheel step
    Signal<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);

    void LateUpdate() override;
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    bool WantsDrag() const override { return true; }
    bool WantsScroll() const override { return true; }
    bool WantsPress() const override { return false; }

private:
    RectTransform* View() const;
    // Content bounds relative to the viewport's rectangle (x, y of its lower-left corner).
    bool Bounds(Rect& view, Rect& contentBounds) const;
    void MoveBy(Vector2 delta);
    void Clamp();
    Vector2 lastNormalized{-1.0f, -1.0f};
};

} // namespace platform
