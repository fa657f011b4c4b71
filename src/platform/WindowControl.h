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
    // The window's own size in window units (kept while it is in full screen, where the screen's size
    // shows instead).
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    bool operator==(const WindowState&) const = default;

    // The smallest and largest window side the game accepts from its command line and its settings.
    static constexpr int kMinSide = 320;
    static constexpr int kMaxSide = 16384;
    // The size made to fit a display of displayWidth × displayHeight (each side at most the display's,
    // at least kMinSide); a display of unknown size (0) leaves the size as it is.
    WindowState FitToDisplay(int displayWidth, int displayHeight) const;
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
