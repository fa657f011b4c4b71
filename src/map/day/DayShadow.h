// DayShadow: swings a drop shadow round over the day, from (−length, 0) at its start through
// (0, −length) at midday towards (length, 0) at its end.
#pragma once

#include "map/day/DayControllers.h"
#include "platform/Math.h"
#include "platform/ui/Graphic.h"

namespace game
{

class DayShadow : public platform::Component, public IValueController
{
public:
    // The shadow moved (the first one at or below this component when unset).
    platform::Ref<platform::Shadow> shadow;
    float value = 0.0f;
    float shadowLengt = 60.0f;
    // The shadow swings in this many steps over the day (0: smoothly). A shadow under a large picture is
    // drawn again with it at each step, so a step of about a pixel or more costs a redraw only when it shows.
    int steps = 0;

    void Awake() override;

    float Value() const override { return value; }
    void SetValue(float v) override;

    // (−1, 0) turned counter-clockwise by v × 180 degrees, times the length.
    static platform::Vector2 OffsetAt(float v, float length);
};

} // namespace game
