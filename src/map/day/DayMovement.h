// DayMovement: moves an element along a path over the day (the path does not close: the element rests on
// its last point during the last part of the day).
#pragma once

#include "map/day/DayControllers.h"
#include "platform/Math.h"

#include <vector>

namespace game
{

class DayMovement : public platform::Component, public IValueController
{
public:
    std::vector<platform::Vector3> path;
    // The element moved (the first object with an image at or below this component when unset).
    platform::ObjectRef image;
    float value = 0.0f;
    bool xMovement = true;
    bool yMovement = true;
    bool zMovement = true;

    void Awake() override;

    float Value() const override { return value; }
    void SetValue(float v) override;
    // Authoring aid: appends this component's local position to the path.
    void AddCurrentLocalPositionToPath();

    // The position of a fraction of the day: the blend of points i and min(i + 1, n − 1) at n·v − i.
    static platform::Vector3 PositionAt(const std::vector<platform::Vector3>& path, float v);
};

} // namespace game
