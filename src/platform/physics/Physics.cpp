#include "platform/physics/Physics.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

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
    return Canvas::ScaleFactor() / State().scale;
}

bool Inside(Vector3 world, Vector2 centre, Vector2 size)
{
    return world.x >= centre.x - size.x / 2 && world.x <= centre.x + size.x / 2 &&
           world.y >= centre.y - size.y / 2 && world.y <= centre.y + size.y / 2;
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
    if (value > 0.0f)
        State().scale = value;
}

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

void Camera::Reset()
{
    State() = CameraState{};
}

bool Collider2D::OverlapPoint(Vector2 windowPixel) const
{
    if (auto* rt = gameObject()->GetComponent<RectTransform>())
        return rt->ContainsWindowPoint(windowPixel);
    const Vector3 p = gameObject()->position();
    return Inside(Camera::ScreenToWorldPoint(windowPixel), {p.x + offset.x, p.y + offset.y}, size);
}

bool Collider::Raycast(Vector2 windowPixel) const
{
    // The view ray runs along z: it meets the box when the pixel's point lies within its x-y extent.
    const Vector3 p = gameObject()->position() + center;
    return Inside(Camera::ScreenToWorldPoint(windowPixel), {p.x, p.y}, {size.x, size.y});
}

} // namespace platform
