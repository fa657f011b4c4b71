// EventSystem: hit tests the pointer against the UI each frame and delivers enter, exit, down, up,
// click, drag and scroll to the pointer handlers; keeps the selected control. Holds the input guard:
// a press that began before a scene change (or a burst of presses going on across it) and presses on
// a popup that is still opening reach nothing.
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

    // After a scene change, presses are ignored until the pointer has rested this long (real seconds)
    // without one: the clicks of a burst that began on the old screen do not reach the new one.
    static constexpr float sceneChangeGuardSeconds = 0.35f;
    // Drops the press in progress and ignores presses until the pointer has rested `seconds` without
    // one (raised by every scene change).
    static void GuardAll(float seconds);
    // Presses on `root` or below it are ignored (taken by nothing) until Unguard(root) or until the
    // object is gone: a popup guards itself for its opening animation.
    static void Guard(GameObject* root);
    static void Unguard(GameObject* root);
    // Whether a press on this object would be delivered now (the guard lets it through).
    static bool AcceptsPress(const GameObject* target);
    static void Reset();
};

} // namespace platform
