/*
 * Turns the time of day into a shadow offset on a half circle, optionally in steps.
 */
#include "map/day/DayShadow.h"

#include "platform/GameObject.h"

#include <cmath>

namespace game
{
using namespace platform;

void DayShadow::Awake()
{
    if (!shadow)
        shadow = gameObject()->GetComponentInChildren<Shadow>(true);
}

Vector2 DayShadow::OffsetAt(float v, float length)
{
    float radians = FractionalPart(v) * 3.14159265358979f;
    // (−1, 0) turned counter-clockwise by the angle.
    return Vector2{-std::cos(radians), -std::sin(radians)} * length;
}

void DayShadow::SetValue(float v)
{
    value = FractionalPart(v);
    float shown = value;
    // Rounds down to the step's start: with 4 steps, 0.6 becomes floor(2.4) / 4 = 0.5, an offset
    // of (0, −60) at length 60.
    if (steps > 0)
        shown = std::floor(value * static_cast<float>(steps)) / static_cast<float>(steps);
    if (auto* s = shadow.get())
        s->effectDistance = OffsetAt(shown, shadowLengt);
}

} // namespace game
