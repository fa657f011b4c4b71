// The records and signals of the touch, click and gesture layer: swipe directions, the pinch record and
// the pointer events with the 2D and 3D hits under the pointer.
#pragma once

#include "platform/Math.h"
#include "platform/Signal.h"
#include "platform/physics/Physics.h"

#include <cstdint>
#include <vector>

namespace KelmGames::UI
{

enum class DraggedDirection : int32_t
{
    Up = 0,
    Down = 1,
    Right = 2,
    Left = 3,
};

const char* DraggedDirectionName(DraggedDirection direction);

// One per multi-touch manager, reused for every report: the gesture's zoom level (1 at its start),
// its accumulated rotation in degrees and its centre's movement since its start (pixels, y up).
struct PinchHandling
{
    float zoomLevel = 1.0f;
    float rotateAngle = 0.0f;
    platform::Vector2 positionDelta;
};

// A 3D hit record (empty, with no collider, when nothing was hit).
using ClickEvent = platform::Signal<const platform::RaycastHit&>;
// Every 2D collider at the pointer.
using ClickEvent2D = platform::Signal<const std::vector<platform::RaycastHit2D>&>;
using DragEvent = platform::Signal<DraggedDirection>;
using PinchEvent = platform::Signal<const PinchHandling&>;

} // namespace KelmGames::UI
