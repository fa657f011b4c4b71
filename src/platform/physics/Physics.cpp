#include "platform/physics/Physics.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform
{
namespace
{
template <typename T> std::vector<T*>& Registry()
{
    static std::vector<T*> live;
    return live;
}

template <typename T> void Register(T* c)
{
    auto& r = Registry<T>();
    if (std::find(r.begin(), r.end(), c) == r.end())
        r.push_back(c);
}

template <typename T> void Unregister(T* c)
{
    std::erase(Registry<T>(), c);
}

// The local rectangle a collider covers: its own size around its offset, or the element's rectangle.
bool LocalArea(const Component& c, Vector2 offset, Vector2 size, Rect& out, RectTransform*& rt)
{
    rt = c.gameObject() ? c.gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rt)
        return false;
    if (size.x > 0 && size.y > 0)
        out = {offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y};
    else
    {
        out = rt->rect();
        out.x += offset.x;
        out.y += offset.y;
    }
    return true;
}
} // namespace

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

bool Collider::Covers(Vector2 p) const
{
    Rect area;
    RectTransform* rt = nullptr;
    if (!LocalArea(*this, {center.x, center.y}, size, area, rt))
        return false;
    return area.Contains(rt->WindowToLocal(p));
}

float Collider::FrontZ() const
{
    return gameObject()->position().z + center.z - depth / 2;
}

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

bool Collider2D::OverlapPoint(Vector2 p) const
{
    Rect area;
    RectTransform* rt = nullptr;
    if (!LocalArea(*this, offset, size, area, rt))
        return false;
    return area.Contains(rt->WindowToLocal(p));
}

Collider2D::Box Collider2D::Bounds() const
{
    Rect area;
    RectTransform* rt = nullptr;
    if (!LocalArea(*this, offset, size, area, rt))
        return {};
    Matrix2D m = rt->LocalToWindow();
    Vector2 corners[4] = {m.Apply(area.min()), m.Apply({area.x + area.width, area.y}), m.Apply(area.max()),
                          m.Apply({area.x, area.y + area.height})};
    Box b{corners[0], corners[0]};
    for (const auto& c : corners)
    {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    return b;
}

GameObject* RaycastHit::gameObject() const
{
    return collider ? collider->gameObject() : nullptr;
}
GameObject* RaycastHit2D::gameObject() const
{
    return collider ? collider->gameObject() : nullptr;
}

Camera::~Camera()
{
    Unregister(this);
}
void Camera::OnEnable()
{
    Register(this);
}
void Camera::OnDisable()
{
    Unregister(this);
}

Camera* Camera::main()
{
    for (Camera* c : Registry<Camera>())
        if (c->gameObject() && c->gameObject()->tag == "MainCamera" && c->isActiveAndEnabled())
            return c;
    return nullptr;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const
{
    return {s.x, static_cast<float>(Screen::height()) - s.y, gameObject()->position().z + s.z};
}

Ray Camera::ScreenPointToRay(Vector3 s) const
{
    Vector3 w = ScreenToWorldPoint({s.x, s.y, 0});
    return {w, {0, 0, 1}};
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance)
{
    // The camera's rays run along +z; a ray of another direction meets nothing.
    if (ray.direction.x != 0 || ray.direction.y != 0 || ray.direction.z <= 0)
        return false;
    bool found = false;
    Vector2 at{ray.origin.x, ray.origin.y};
    for (Collider* c : Registry<Collider>())
    {
        if (!c->isActiveAndEnabled() || !c->Covers(at))
            continue;
        float distance = c->FrontZ() - ray.origin.z;
        if (distance < 0 || distance > maxDistance || (found && distance >= hit.distance))
            continue;
        hit = {{at.x, at.y, c->FrontZ()}, {0, 0, -1}, distance, c};
        found = true;
    }
    return found;
}

std::vector<RaycastHit2D> Physics2D::OverlapPointAll(Vector2 p)
{
    std::vector<RaycastHit2D> hits;
    const auto& live = Registry<Collider2D>();
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if ((*it)->isActiveAndEnabled() && (*it)->OverlapPoint(p))
            hits.push_back({p, {0, 0}, 0.0f, 0.0f, *it});
    return hits;
}

} // namespace platform
