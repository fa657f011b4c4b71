/*
 * Moves a content rectangle within a viewport and reports its position as a fraction of the hidden
 * range. Drag and wheel input are turned into a shift in reference units, applied through the
 * content's anchored position and then clamped. Bounds brings both rectangles into the viewport's
 * space for the measuring and clamping code. LateUpdate clamps again each time, which also catches
 * changes of size or position made elsewhere, and raises the signal when the fraction has changed.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace platform
{

RectTransform* ScrollRect::View() const
{
    if (auto* v = viewport.get())
        return v;
    return gameObject()->GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& view, Rect& bounds) const
{
    RectTransform* v = View();
    RectTransform* c = content.get();
    if (!v || !c)
        return false;
    view = v->rect();
    // Content's rectangle in the viewport's space (content is a child of the viewport, unturned).
    Rect cr = c->rect();
    Vector2 lp = c->localPosition2D();
    bounds = {cr.x + lp.x, cr.y + lp.y, cr.width * c->localScale.x, cr.height * c->localScale.y};
    if (c->parentRect() != v)
    {
        // For any other parent the content goes through window space and back into the viewport's.
        // Min and abs keep the rectangle well formed if the corners swap sides.
        Matrix2D toView = v->LocalToWindow().Inverse() * c->LocalToWindow();
        Vector2 a = toView.Apply(cr.min());
        Vector2 b = toView.Apply(cr.max());
        bounds = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    return true;
}

Vector2 ScrollRect::normalizedPosition() const
{
    Rect view, b;
    if (!Bounds(view, b))
        return {0, 0};
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize)
    {
        float range = contentSize - viewSize;
        // With nothing to scroll the division would be by zero or a negative range, so the answer
        // is just one end or the other.
        if (range <= 0.0001f)
            return viewMin > contentMin ? 1.0f : 0.0f;
        // A view from 0 to 100 over content starting at -50 with size 300 gives 50 / 200 = 0.25.
        return std::clamp((viewMin - contentMin) / range, 0.0f, 1.0f);
    };
    return {axis(view.x, view.width, b.x, b.width), axis(view.y, view.height, b.y, b.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    Rect view, b;
    if (!Bounds(view, b))
        return;
    Vector2 delta;
    // Inverts normalizedPosition: the content's low edge belongs at the view's low edge less that
    // share of the range. An axis without overflow is not moved.
    if (b.width > view.width)
        delta.x = (view.x - std::clamp(value.x, 0.0f, 1.0f) * (b.width - view.width)) - b.x;
    if (b.height > view.height)
        delta.y = (view.y - std::clamp(value.y, 0.0f, 1.0f) * (b.height - view.height)) - b.y;
    if (auto* c = content.get())
        c->SetAnchoredPosition(c->anchoredPosition() + delta);
}

void ScrollRect::SetVerticalNormalizedPosition(float value)
{
    SetNormalizedPosition({normalizedPosition().x, value});
}
void ScrollRect::SetHorizontalNormalizedPosition(float value)
{
    SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::MoveBy(Vector2 delta)
{
    auto* c = content.get();
    if (!c)
        return;
    if (!horizontal)
        delta.x = 0;
    if (!vertical)
        delta.y = 0;
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    Clamp();
}

void ScrollRect::Clamp()
{
    Rect view, b;
    if (!Bounds(view, b))
        return;
    Vector2 delta;
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize)
    {
        if (contentSize <= viewSize)
            return (viewMin + viewSize) - (contentMin + contentSize); // short content sticks to the top/left
        // A gap at the low edge pulls content back down or left; a gap at the high edge pulls it
        // the other way.
        if (contentMin > viewMin)
            return viewMin - contentMin;
        if (contentMin + contentSize < viewMin + viewSize)
            return (viewMin + viewSize) - (contentMin + contentSize);
        return 0.0f;
    };
    delta.x = horizontal ? axis(view.x, view.width, b.x, b.width) : 0.0f;
    // Overrides the lambda's high-edge alignment, which suits only the vertical axis.
    if (horizontal && b.width <= view.width)
        delta.x = view.x - b.x; // left edge for horizontal lists
    delta.y = vertical ? axis(view.y, view.height, b.y, b.height) : 0.0f;
    if (!(delta == Vector2{}))
        if (auto* c = content.get())
            c->SetAnchoredPosition(c->anchoredPosition() + delta);
}

void ScrollRect::OnDrag(PointerEventData& e)
{
    float s = Canvas::ScaleFactor();
    // Pointer deltas are window pixels with y down, hence the division by the scale and the
    // flipped sign.
    MoveBy({e.delta.x / s, -e.delta.y / s});
}

void ScrollRect::OnScroll(PointerEventData& e)
{
    Vector2 d{-e.scrollDelta.x * scrollSensitivity, -e.scrollDelta.y * scrollSensitivity};
    // Lets an ordinary vertical wheel drive a list that scrolls only sideways.
    if (!vertical && horizontal && d.x == 0)
        d.x = d.y;
    MoveBy(d);
}

void ScrollRect::LateUpdate()
{
    Clamp();
    Vector2 n = normalizedPosition();
    if (!(n == lastNormalized))
    {
        // Measured fractions are never negative, so the initial -1 marks the first measurement,
        // which is stored without raising the signal.
        bool first = lastNormalized.x < 0;
        lastNormalized = n;
        if (!first)
            onValueChanged.Raise(n);
    }
}

} // namespace platform
