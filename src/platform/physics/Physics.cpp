/*
 * Maps between window pixels and world points for one shared camera, and tests colliders against
 * the view ray through a pixel. Colliders enter a list for their kind when enabled and leave it
 * when disabled or destroyed; the queries walk these lists. A ray is turned back into its pixel
 * before the boxes are tested, so both queries rest on the same pixel test. A collider on an
 * object with a RectTransform uses that rectangle instead of its own offset and size.
 */
#include "platform/physics/Physics.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform
{
namespace
{
struct CameraState
{
    Vector3 position;
    float scale = 1.0f;
};

CameraState& State()
{
    static CameraState s;
    return s;
}

// Pixels per world unit.
float PixelsPerUnit()
{
    // A canvas factor of 1.5 with an orthographic scale of 2 gives 0.75 pixels per unit.
    return Canvas::ScaleFactor() / State().scale;
}

// Edges count as inside, and a negative size contains nothing.
bool Inside(Vector3 world, Vector2 centre, Vector2 size)
{
    return world.x >= centre.x - size.x / 2 && world.x <= centre.x + size.x / 2 &&
           world.y >= centre.y - size.y / 2 && world.y <= centre.y + size.y / 2;
}

// The enabled colliders of one kind, in the order they were enabled.
template <typename T> std::vector<T*>& Registry()
{
    static std::vector<T*> live;
    return live;
}

template <typename T> void Register(T* c)
{
    auto& r = Registry<T>();
    // Keeps each collider in the list once; a second entry would make OverlapPointAll report it
    // twice.
    if (std::find(r.begin(), r.end(), c) == r.end())
        r.push_back(c);
}

template <typename T> void Unregister(T* c)
{
    std::erase(Registry<T>(), c);
}
} // namespace

Vector3 Camera::position()
{
    return State().position;
}

void Camera::SetPosition(Vector3 value)
{
    State().position = value;
}

float Camera::orthographicScale()
{
    return State().scale;
}

void Camera::SetOrthographicScale(float value)
{
    // Zero, negative and NaN values are ignored and the old scale stays, because PixelsPerUnit
    // divides by it.
    if (value > 0.0f)
        State().scale = value;
}

// Depth plays no part in the result. In a 1920×1080 window at one pixel per unit, with the camera
// at the origin, (100, 50) lands on (1060, 490): y is subtracted because it grows downwards in the
// window.
Vector2 Camera::WorldToScreenPoint(Vector3 world)
{
    const float s = PixelsPerUnit();
    const Vector3 c = State().position;
    return {static_cast<float>(Screen::width()) / 2 + (world.x - c.x) * s,
            static_cast<float>(Screen::height()) / 2 - (world.y - c.y) * s};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 p)
{
    const float s = PixelsPerUnit();
    const Vector3 c = State().position;
    return {c.x + (p.x - static_cast<float>(Screen::width()) / 2) / s,
            c.y - (p.y - static_cast<float>(Screen::height()) / 2) / s, 0.0f};
}

Ray Camera::ScreenPointToRay(Vector2 windowPixel)
{
    Vector3 on = ScreenToWorldPoint(windowPixel);
    return {{on.x, on.y, State().position.z - kNearPlane}, {0.0f, 0.0f, 1.0f}};
}

void Camera::Reset()
{
    State() = CameraState{};
}

// Unregisters here too, so that the list holds no pointer to a destroyed collider; removing one
// that has already left does nothing.
Collider2D::~Collider2D()
{
    Unregister(this);
}
void Collider2D::OnEnable()
{
    Register(this);
}
void Collider2D::OnDisable()
{
    Unregister(this);
}

bool Collider2D::OverlapPoint(Vector2 windowPixel) const
{
    if (auto* rt = gameObject()->GetComponent<RectTransform>())
        return rt->ContainsWindowPoint(windowPixel);
    const Vector3 p = gameObject()->position();
    return Inside(Camera::ScreenToWorldPoint(windowPixel), {p.x + offset.x, p.y + offset.y}, size);
}

Collider::~Collider()
{
    Unregister(this);
}
void Collider::OnEnable()
{
    Register(this);
}
void Collider::OnDisable()
{
    Unregister(this);
}

bool Collider::Raycast(Vector2 windowPixel) const
{
    if (auto* rt = gameObject()->GetComponent<RectTransform>())
        return rt->ContainsWindowPoint(windowPixel);
    // The view ray runs along z: it meets the box when the pixel's point lies within its x-y extent.
    const Vector3 p = gameObject()->position() + center;
    return Inside(Camera::ScreenToWorldPoint(windowPixel), {p.x, p.y}, {size.x, size.y});
}

// The camera looks along +z, so the visible face is the one with the smaller z: an object at z 0
// with a depth of 100 and no offset gives -50.
float Collider::FrontZ() const
{
    return gameObject()->position().z + center.z - size.z / 2;
}

GameObject* RaycastHit::gameObject() const
{
    return collider ? collider->gameObject() : nullptr;
}
GameObject* RaycastHit2D::gameObject() const
{
    return collider ? collider->gameObject() : nullptr;
}

// Writes `hit` only when a box is met; otherwise the caller's value stays as it was.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance)
{
    // The camera's rays run along +z; a ray of another direction meets nothing here.
    if (ray.direction.x != 0 || ray.direction.y != 0 || ray.direction.z <= 0)
        return false;
    Vector2 pixel = Camera::WorldToScreenPoint(ray.origin);
    bool found = false;
    for (Collider* c : Registry<Collider>())
    {
        if (!c->isActiveAndEnabled() || !c->Raycast(pixel))
            continue;
        float front = c->FrontZ();
        float distance = front - ray.origin.z;
        // Faces behind the origin are skipped, even when the origin lies within the box. At equal
        // distance the collider enabled earlier wins, and `found` keeps the caller's old
        // hit.distance out of the comparison.
        if (distance < 0 || distance > maxDistance || (found && distance >= hit.distance))
            continue;
        hit = {{ray.origin.x, ray.origin.y, front}, {0, 0, -1}, distance, c};
        found = true;
    }
    return found;
}

std::vector<RaycastHit2D> Physics2D::OverlapPointAll(Vector2 windowPixel)
{
    std::vector<RaycastHit2D> hits;
    Vector3 world = Camera::ScreenToWorldPoint(windowPixel);
    const auto& live = Registry<Collider2D>();
    // Walks backwards to put the latest first; disabling and enabling a collider again moves it to
    // the front of the results.
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if ((*it)->isActiveAndEnabled() && (*it)->OverlapPoint(windowPixel))
            hits.push_back({{world.x, world.y}, {0, 0}, 0.0f, 0.0f, *it});
    return hits;
}

} // namespace platform
