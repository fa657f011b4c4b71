// Input: the pointer, touches, keys and the back key as seen in one frame; events are queued by the
// platform pump (or by scripts and tests) and applied at the start of the next frame.
#pragma once

#include "platform/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform
{

// Keys by code: printable keys are their lower-case ASCII character.
enum class KeyCode : int
{
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    F1 = 0x100,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    UpArrow = 0x200,
    DownArrow,
    LeftArrow,
    RightArrow,
};

// "Escape", "Return", "Space", "F11", "Up", "a", "7" ... (case-insensitive); None when unknown.
KeyCode KeyCodeFromName(std::string_view name);

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

struct Touch
{
    int fingerId = 0;
    Vector2 position;      // pixels, origin bottom-left, y up
    Vector2 deltaPosition; // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input
{
public:
    // Queued events; window positions are pixels from the top-left corner (y down).
    static void QueuePointerMove(Vector2 windowPixel);
    static void QueueMouseButton(int button, bool down, Vector2 windowPixel);
    static void QueueScroll(Vector2 delta);
    static void QueueKey(KeyCode key, bool down);
    // Text the keyboard typed (UTF-8, as the platform composed it); "\b" erases one character.
    static void QueueText(std::string_view utf8);
    // A finger's event. The first finger down while no other is down also drives the primary
    // pointer: it moves the pointer and presses and releases mouse button 0.
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 windowPixel);

    // Applies the queued events for this frame (the engine's input stage).
    static void BeginFrame();

    // Pointer position in pixels, origin bottom-left, y up (as the game's input layer reads it).
    static Vector3 mousePosition();
    // Pointer position in window pixels (y down), as the UI hit tests use it.
    static Vector2 pointerWindowPosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The back key (Escape on the desktop, the back button on phones) went down this frame.
    // Once a handler has used it this frame (UseBackKey), it is no longer down for the others.
    static bool backKeyDown() { return GetKeyDown(KeyCode::Escape) && !backKeyUsed(); }
    static void UseBackKey();
    static bool backKeyUsed();
    // The text typed this frame, in order: characters as UTF-8, "\b" for each Backspace (also its
    // repeats while held).
    static const std::string& inputString();
    // While a text field has the keyboard, the keys that type (letters, digits, Space, Backspace)
    // reach it as text only and go down for no one else, so a shortcut key does not fire mid-word.
    // The platform shows its on-screen keyboard meanwhile.
    static void SetTextInputActive(bool active);
    static bool textInputActive();
    // Whether a key or mouse button went down, or a touch began, in this frame.
    static bool anyKeyDown();
    static int touchCount();
    static Touch GetTouch(int index);

    // A screen position (y up) as a window pixel (y down).
    static Vector2 ScreenToWindow(Vector2 screen);
    // Screen height in pixels, for the y-up conversion.
    static int screenHeight();
    static void SetScreenHeight(int pixels);

    static void Reset();
};

} // namespace platform
