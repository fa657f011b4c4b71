// World-space hit testing for objects that are not UI elements: the main Camera (looking down the z
// axis; one world unit is one reference pixel, the origin at the window's centre, y up), Collider2D
// (a rectangle on the x-y plane) and Collider (a box), each hit by the view ray through a window pixel.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform
{

class Camera
{
public:
    // The world point at the window's centre.
    static Vector3 position();
    static void SetPosition(Vector3 value);
    // World units shown per reference unit of the canvas (2: everything half as large).
    static float orthographicScale();
    static void SetOrthographicScale(float value);
    // The window pixel a world position is seen at (y down), and back (on the plane z = 0).
    static Vector2 WorldToScreenPoint(Vector3 world);
    static Vector3 ScreenToWorldPoint(Vector2 windowPixel);
    // Back to the origin and scale 1 (tests).
    static void Reset();
};

// A rectangle around its object's position (offset and size in world units); on a UI element, the
// element's own rectangle.
class Collider2D : public Component
{
public:
    Vector2 offset;
    Vector2 size{100.0f, 100.0f};

    // Whether the view ray through the window pixel hits the rectangle.
    bool OverlapPoint(Vector2 windowPixel) const;
};

// A box around its object's position (centre offset and size in world units).
class Collider : public Component
{
public:
    Vector3 center;
    Vector3 size{100.0f, 100.0f, 100.0f};

    // Whether the view ray through the window pixel hits the box.
    bool Raycast(Vector2 windowPixel) const;
};

} // namespace platform
