// WindowControl: what the game may ask of its window (full screen, a quit) and hear from it (its
// size and full-screen state after every change). The desktop window installs the hooks; without
// one (headless runs, tests) the requests do nothing.
#pragma once

#include "platform/Signal.h"

#include <functional>

namespace platform
{

struct WindowState
{
    int width = 0; // the window's size in window units (not full-screen pixels)
    int height = 0;
    bool fullscreen = false;
};

class WindowControl
{
public:
    struct Hooks
    {
        std::function<void(bool fullscreen)> setFullscreen;
        std::function<WindowState()> state;
    };

    static void Install(Hooks hooks);
    static void Uninstall();
    static bool HasWindow();
    static WindowState State();
    static void SetFullscreen(bool fullscreen);
    static void ToggleFullscreen();
    // Raised by the window after it was resized or switched to or from full screen.
    static Signal<const WindowState&>& Changed();

    // The player asked to quit (the main menu's Quit): the frame loop ends after this frame.
    static void RequestQuit();
    static bool QuitRequested();
    static void ClearQuitRequest();
};

} // namespace platform
