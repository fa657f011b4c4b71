// EventSystem: hit tests the pointer against the UI each frame and delivers enter, exit, down, up,
// click, drag and scroll to the pointer handlers; keeps the selected control.
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace platform
{

class Selectable;

class EventSystem
{
public:
    // Reads this frame's input and delivers the pointer events (the engine's input stage).
    static void Process();
    // Whether the pointer is over a UI element that catches hits.
    static bool IsPointerOverGameObject();
    // Whether the touch of this finger is over a UI element that catches hits (false without the touch).
    static bool IsPointerOverGameObject(int fingerId);
    // The topmost element catching hits at a window pixel (nullptr: none).
    static GameObject* Raycast(Vector2 windowPixel);
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* object);
    // Moves below which a press still counts as a click rather than a drag (pixels).
    static constexpr float dragThreshold = 10.0f;
    static void Reset();
};

} // namespace platform
