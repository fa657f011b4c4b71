// Physics: the hit tests of the 2D and 3D world under the pointer. The world is the window: a
// collider's outline is its element's rectangle in window pixels (turned and scaled with it), the main
// camera looks along +z into the window, so a ray through a screen point is a line of constant x, y.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <limits>
#include <vector>

namespace platform
{

class GameObject;
class RectTransform;

struct Ray
{
    Vector3 origin;
    Vector3 direction{0, 0, 1};
};

// A box of the 3D world: the element's rectangle (or `size` when set) around `center`, `depth` deep
// along the view; its front face lies at the object's world z + center.z − depth / 2.
class Collider : public Component
{
public:
    Vector3 center;
    // Width and height in the element's local units; (0, 0) takes the element's rectangle.
    Vector2 size;
    float depth = 1.0f;

    ~Collider() override;
    void OnEnable() override;
    void OnDisable() override;

    // Whether the box covers this window pixel.
    bool Covers(Vector2 windowPixel) const;
    // The world z of the face the camera sees.
    float FrontZ() const;
};

// An area of the 2D world: the element's rectangle (or `size` around `offset` when set).
class Collider2D : public Component
{
public:
    Vector2 offset;
    // (0, 0) takes the element's rectangle.
    Vector2 size;

    ~Collider2D() override;
    void OnEnable() override;
    void OnDisable() override;

    // Whether a world point (window pixel) lies inside.
    bool OverlapPoint(Vector2 worldPoint) const;
    // The outline's bounding box in window pixels.
    struct Box
    {
        Vector2 min;
        Vector2 max;
    };
    Box Bounds() const;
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

// The view of the world. Screen points are pixels with the origin at the bottom left, y up; world
// points are window pixels (y down) at a depth.
class Camera : public Component
{
public:
    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera whose object is tagged "MainCamera"; nullptr when there is none.
    static Camera* main();

    // The ray from the camera through a screen point.
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    // The world point under a screen point (z: the screen point's z in front of the camera).
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
};

class Physics
{
public:
    // The nearest 3D collider the ray meets within maxDistance; false when it meets none.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
};

class Physics2D
{
public:
    // Every enabled 2D collider at the world point, the topmost (latest enabled) first.
    static std::vector<RaycastHit2D> OverlapPointAll(Vector2 worldPoint);
};

} // namespace platform
