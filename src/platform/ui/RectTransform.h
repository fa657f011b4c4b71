// RectTransform: the rectangle of a UI element: anchors in the parent, pivot, anchored position, size,
// scale and rotation; y points up, as in the reference canvas. Its 2D matrix maps local points to
// window pixels.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <optional>

namespace platform
{

// An axis-aligned rectangle in local units: (x, y) is its lower-left corner.
struct Rect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const
    {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
};

// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Matrix2D
{
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Matrix2D operator*(const Matrix2D& o) const;
    Matrix2D Inverse() const;
    static Matrix2D Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Matrix2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix2D Rotate(float degrees);
};

class Canvas;

class RectTransform : public Component
{
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector3 localScale{1.0f, 1.0f, 1.0f};
    Vector3 localEulerAngles; // z turns the element counter-clockwise, in degrees

    // Position of the pivot from the anchors' reference point. The object's localPosition (pivot from
    // the parent's pivot) follows it; moving localPosition (as tweens do) moves the anchored position.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // The same, the parent's size and pivot known (a layout pass that has them passes them).
    void SetAnchoredPosition(Vector2 value, Vector2 parentSize, Vector2 parentPivot);
    // Local position of the pivot relative to the parent's pivot.
    Vector2 localPosition2D() const;
    void SetLocalPosition2D(Vector2 value);

    // The rectangle relative to the pivot, sized from the parent.
    Rect rect() const;
    // The rectangle as rect() gives it when the parent's size is parentSize (a walk down the tree that
    // knows each parent's rectangle passes it, instead of every rect() working its way up again).
    // A root canvas fills the canvas whatever the size given.
    Rect RectWithin(Vector2 parentSize) const;
    Vector2 size() const
    {
        auto r = rect();
        return {r.width, r.height};
    }
    // Sets the anchors to stretch over the parent with these insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchors (and pivot) at one point of the parent, with a fixed size and position.
    void Place(Vector2 anchor, Vector2 position, Vector2 sizeValue, std::optional<Vector2> pivotValue = {});
    // Changes the size along an axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float value);
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsets(Vector2 min, Vector2 max);

    RectTransform* parentRect() const;
    // The local-to-window matrix (pixels, y down).
    Matrix2D LocalToWindow() const;
    // The local matrix relative to the parent's local space.
    Matrix2D LocalMatrix() const;
    // The centre of the rectangle in window pixels.
    Vector2 WindowCenter() const;
    // The bounding box of the rectangle in window pixels.
    Rect WindowBounds() const;
    // Whether a window pixel lies inside the rectangle.
    bool ContainsWindowPoint(Vector2 pixel) const;
    // Converts a window pixel into this element's local space.
    Vector2 WindowToLocal(Vector2 pixel) const;

    // Brings localPosition in line with the anchored position after the parent's size changed
    // (the layout stage calls it top-down).
    void Sync();
    // The same, given the parent's size and pivot (a walk down the tree knows them).
    void Sync(Vector2 parentSize, Vector2 parentPivot);
    // The size and pivot of the parent's rectangle (the canvas's with no parent rectangle).
    Vector2 ParentSize(Vector2* parentPivot) const;

private:
    Vector2 AnchorReference() const;
    Vector2 AnchorReference(Vector2 parentSize, Vector2 parentPivot) const;

    Vector2 anchored;
    Vector2 syncedLocal;
    Vector2 lastReference;
};

} // namespace platform
