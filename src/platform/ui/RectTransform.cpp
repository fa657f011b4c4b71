/*
 * Turns anchors, pivot and size into a rectangle, a local position and a matrix to window pixels.
 * Sizes and matrices are worked out on demand by climbing the parent rectangles up to the canvas.
 * The position is held twice, as the anchored value and as the object's localPosition, and either
 * may be changed from outside. SetAnchoredPosition and Sync record the local position they wrote
 * and the reference point they used, which is how a later call notices that localPosition was
 * moved and recovers the anchored value from it.
 */
#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiParts.h"

#include <cmath>

namespace platform
{

Matrix2D Matrix2D::operator*(const Matrix2D& o) const
{
    // The product applies o first and this matrix second, so a parent's matrix goes on the left.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Matrix2D Matrix2D::Inverse() const
{
    float det = a * d - b * c;
    // A zero scale flattens the plane and has no inverse; the all-zero matrix avoids the division
    // and sends every point to (0, 0).
    if (det == 0.0f)
        return {0, 0, 0, 0, 0, 0};
    float ia = d / det;
    float ib = -b / det;
    float ic = -c / det;
    float id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Matrix2D Matrix2D::Rotate(float degrees)
{
    float r = degrees * 3.14159265f / 180.0f;
    float cs = std::cos(r);
    float sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

RectTransform* RectTransform::parentRect() const
{
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? UiParts::Of(*p).rect : nullptr;
}

Vector2 RectTransform::ParentSize(Vector2* parentPivot) const
{
    if (auto* p = parentRect())
    {
        if (parentPivot)
            *parentPivot = p->pivot;
        return p->size();
    }
    if (parentPivot)
        *parentPivot = {0.5f, 0.5f};
    return Canvas::CanvasSize();
}

Vector2 RectTransform::AnchorReference() const
{
    Vector2 pp;
    Vector2 ps = ParentSize(&pp);
    return AnchorReference(ps, pp);
}

Vector2 RectTransform::AnchorReference(Vector2 ps, Vector2 pp) const
{
    // The reference point lies between the anchors at the pivot's fraction, measured from the
    // parent's pivot. With both x anchors at 0 and a parent 200 wide with pivot 0.5, it is (0 -
    // 0.5) * 200 = -100.
    float rx = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    float ry = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {(rx - pp.x) * ps.x, (ry - pp.y) * ps.y};
}

Vector2 RectTransform::localPosition2D() const
{
    auto& lp = gameObject()->localPosition;
    return {lp.x, lp.y};
}

void RectTransform::SetLocalPosition2D(Vector2 value)
{
    gameObject()->localPosition.x = value.x;
    gameObject()->localPosition.y = value.y;
}

Vector2 RectTransform::anchoredPosition() const
{
    Vector2 lp = localPosition2D();
    // A local position other than the one last written was set from outside, so it wins over the
    // stored anchored value. The reference of that last write still applies here, not one from the
    // parent's present size.
    if (!(lp == syncedLocal))
        return lp - lastReference;
    return anchored;
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    Vector2 pp;
    Vector2 ps = ParentSize(&pp);
    SetAnchoredPosition(value, ps, pp);
}

void RectTransform::SetAnchoredPosition(Vector2 value, Vector2 parentSize, Vector2 parentPivot)
{
    anchored = value;
    lastReference = AnchorReference(parentSize, parentPivot);
    syncedLocal = lastReference + value;
    SetLocalPosition2D(syncedLocal);
}

void RectTransform::Sync()
{
    Vector2 pp;
    Vector2 ps = ParentSize(&pp);
    Sync(ps, pp);
}

void RectTransform::Sync(Vector2 parentSize, Vector2 parentPivot)
{
    Vector2 lp = localPosition2D();
    // This must run before lastReference is replaced, since the move was made against the old
    // reference. If the reference goes from -100 to -150 and a tween left x at -80, anchored
    // becomes 20 and the new x is -130.
    if (!(lp == syncedLocal))
        anchored = lp - lastReference; // moved through localPosition since the last sync
    lastReference = AnchorReference(parentSize, parentPivot);
    syncedLocal = lastReference + anchored;
    SetLocalPosition2D(syncedLocal);
}

Rect RectTransform::rect() const
{
    if (auto* p = parentRect())
        return RectWithin(p->size());
    return RectWithin(Canvas::CanvasSize());
}

Rect RectTransform::RectWithin(Vector2 ps) const
{
    // A root canvas ignores its anchors and sizeDelta; only its pivot shifts the rectangle.
    if (!parentRect() && UiParts::Of(*gameObject()).canvas)
    {
        Vector2 s = Canvas::CanvasSize();
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }
    // sizeDelta is added to the span between the anchors: full stretch over 200 with -40 gives
    // 160, while equal anchors make it the size itself.
    float w = (anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x;
    float h = (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max)
{
    // The size comes first because the pivot's position is derived from it. Insets of 10 left and
    // 30 right arrive as min 10 and max -30, giving sizeDelta -40 and, with pivot 0.5, position
    // -10.
    sizeDelta = max - min;
    SetAnchoredPosition({min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y});
}

Vector2 RectTransform::offsetMin() const
{
    Vector2 ap = anchoredPosition();
    return {ap.x - sizeDelta.x * pivot.x, ap.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const
{
    Vector2 ap = anchoredPosition();
    return {ap.x + sizeDelta.x * (1 - pivot.x), ap.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::Stretch(float left, float bottom, float right, float top)
{
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsets({left, bottom}, {-right, -top});
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 sizeValue,
                          std::optional<Vector2> pivotValue)
{
    // Anchors and pivot must be set before the position, which is turned into a local position
    // through them.
    anchorMin = anchorMax = anchor;
    pivot = pivotValue.value_or(anchor);
    sizeDelta = sizeValue;
    SetAnchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value)
{
    // Solves RectWithin's size formula for sizeDelta. The anchored position is untouched, so the
    // element grows or shrinks about its pivot.
    Vector2 ps = ParentSize(nullptr);
    if (axis == 0)
        sizeDelta.x = value - (anchorMax.x - anchorMin.x) * ps.x;
    else
        sizeDelta.y = value - (anchorMax.y - anchorMin.y) * ps.y;
}

Matrix2D RectTransform::LocalMatrix() const
{
    Vector2 lp = localPosition2D();
    // Points are scaled, then turned, then moved, all about the pivot, which is the local origin.
    Matrix2D m = Matrix2D::Translate(lp.x, lp.y);
    if (localEulerAngles.z != 0.0f)
        m = m * Matrix2D::Rotate(localEulerAngles.z);
    if (localScale.x != 1.0f || localScale.y != 1.0f)
        m = m * Matrix2D::Scale(localScale.x, localScale.y);
    return m;
}

Matrix2D RectTransform::LocalToWindow() const
{
    if (auto* p = parentRect())
        return p->LocalToWindow() * LocalMatrix();
    // A root canvas sits in the middle of its letterbox, y up.
    const Letterbox box = Canvas::Placement();
    const float s = Canvas::ScaleFactor();
    // The negative y scale turns y-up units into y-down pixels. A root canvas returns this alone,
    // so its own position, rotation and scale have no effect.
    Matrix2D root =
        Matrix2D::Translate(box.x + box.width / 2, box.y + box.height / 2) * Matrix2D::Scale(s, -s);
    if (UiParts::Of(*gameObject()).canvas)
        return root;
    return root * LocalMatrix();
}

Rect RectTransform::WindowBounds() const
{
    Rect r = rect();
    Matrix2D m = LocalToWindow();
    // All four corners are needed because a turned rectangle may have its extremes at any of them.
    // In the result y is the top edge, as window y points down.
    Vector2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                      m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x, r.y + r.height})};
    Vector2 lo = pts[0];
    Vector2 hi = pts[0];
    for (auto& p : pts)
    {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::WindowCenter() const
{
    return LocalToWindow().Apply(rect().center());
}

Vector2 RectTransform::WindowToLocal(Vector2 pixel) const
{
    return LocalToWindow().Inverse().Apply(pixel);
}

bool RectTransform::ContainsWindowPoint(Vector2 pixel) const
{
    return rect().Contains(WindowToLocal(pixel));
}

} // namespace platform
