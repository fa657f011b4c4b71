/*
 * Places a target object on a path according to the time of day, with each axis switchable.
 * SetValue does nothing without a target.
 */
#include "map/day/DayMovement.h"

#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace game
{
using namespace platform;

void DayMovement::Awake()
{
    if (!image)
        if (auto* found = gameObject()->GetComponentInChildren<Image>(true))
            image = found->gameObject();
}

// Each of the n points owns 1/n of the day. With four points, v = 0.3 gives scaled = 1.2, a fifth
// of the way from point 1 to point 2; v = 0.9 stays on point 3. An empty path gives the zero
// vector.
Vector3 DayMovement::PositionAt(const std::vector<Vector3>& path, float v)
{
    if (path.empty())
        return {};
    size_t n = path.size();
    float scaled = static_cast<float>(n) * FractionalPart(v);
    size_t i = std::min(static_cast<size_t>(std::floor(scaled)), n - 1);
    float t = scaled - static_cast<float>(i);
    const Vector3& a = path[i];
    const Vector3& b = path[std::min(i + 1, n - 1)];
    return a + (b - a) * t;
}

void DayMovement::SetValue(float v)
{
    value = FractionalPart(v);
    GameObject* target = image.get();
    if (!target)
        return;
    Vector3 p = PositionAt(path, value);
    // An axis that does not move keeps this component's own position on it.
    Vector3 own = gameObject()->position();
    target->localPosition = {xMovement ? p.x : own.x, yMovement ? p.y : own.y, zMovement ? p.z : own.z};
}

void DayMovement::AddCurrentLocalPositionToPath()
{
    path.push_back(gameObject()->localPosition);
}

} // namespace game
