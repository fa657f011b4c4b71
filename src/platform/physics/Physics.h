// World-space hit testing for objects that are not UI elements: the main Camera (looking down the z
// axis; one world unit is one reference pixel, the origin at the window's centre, y up), Collider2D
// (a rectangle on the x-y plane) and Collider (a box), each hit by the view ray through a window pixel;
// on a UI element a collider is the element's own rectangle. Physics and Physics2D query every enabled
// collider as an engine's physics does: the nearest box under a ray, every 2D collider at a point.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <limits>
#include <vector>

namespace platform
{

class GameObject;

// A ray of the view: from a point of the camera's near plane along +z.
struct Ray
{
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};
};

class Camera
{
public:
    // How far in front of the camera's plane its rays start (world units): every object nearer the viewer
    // than that is behind them.
    static constexpr float kNearPlane = 10000.0f;

    // The world point at the window's centre.
    static Vector3 position();
    static void SetPosition(Vector3 value);
    // World units shown per reference unit of the canvas (2: everything half as large).
    static float orthographicScale();
    static void SetOrthographicScale(float value);
    // The window pixel a world position is seen at (y down), and back (on the plane z = 0).
    static Vector2 WorldToScreenPoint(Vector3 world);
    static Vector3 ScreenToWorldPoint(Vector2 windowPixel);
    // The ray through a window pixel.
    static Ray ScreenPointToRay(Vector2 windowPixel);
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

    ~Collider2D() override;
    void OnEnable() override;
    void OnDisable() override;

    // Whether the view ray through the window pixel hits the rectangle.
    bool OverlapPoint(Vector2 windowPixel) const;
};

// A box around its object's position (centre offset and size in world units); on a UI element, the
// element's rectangle seen from the front, size.z deep.
class Collider : public Component
{
public:
    Vector3 center;
    Vector3 size{100.0f, 100.0f, 100.0f};

    ~Collider() override;
    void OnEnable() override;
    void OnDisable() override;

    // Whether the view ray through the window pixel hits the box.
    bool Raycast(Vector2 windowPixel) const;
    // The world z of the face the camera sees.
    float FrontZ() const;
};

struct RaycastHit
{
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    GameObject* gameObject() const;
};

struct RaycastHit2D
{
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;
    Collider2D* collider = nullptr;
    GameObject* gameObject() const;
};

class Physics
{
public:
    // The nearest enabled box the ray meets within maxDistance of its origin; false when it meets none.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
};

class Physics2D
{
public:
    // Every enabled 2D collider the view ray through the window pixel meets, the latest enabled first.
    static std::vector<RaycastHit2D> OverlapPointAll(Vector2 windowPixel);
};

} // namespace platform
