/*
 * Passes window requests on to whichever hooks are installed, and keeps those hooks, the change
 * signal and the quit flag in one process-wide record. Quitting is only a flag that stays set
 * until it is cleared.
 */
#include "platform/WindowControl.h"

#include <algorithm>

namespace platform
{
namespace
{
struct ControlState
{
    WindowControl::Hooks hooks;
    Signal<const WindowState&> changed;
    bool quit = false;
};

ControlState& S()
{
    static ControlState s;
    return s;
}
} // namespace

// The lower bound shrinks with the display because std::clamp needs low <= high. On a 1920 wide
// display, 100 becomes 320 and 5000 becomes 1920; on a 200 wide one both bounds are 200.
WindowState WindowState::FitToDisplay(int displayWidth, int displayHeight) const
{
    WindowState fitted = *this;
    if (displayWidth > 0)
        fitted.width = std::clamp(width, std::min(kMinSide, displayWidth), displayWidth);
    if (displayHeight > 0)
        fitted.height = std::clamp(height, std::min(kMinSide, displayHeight), displayHeight);
    return fitted;
}

void WindowControl::Install(Hooks hooks)
{
    S().hooks = std::move(hooks);
}

// Drops only the hooks; subscribers of Changed and a pending quit request stay.
void WindowControl::Uninstall()
{
    S().hooks = {};
}

bool WindowControl::HasWindow()
{
    return static_cast<bool>(S().hooks.state);
}

WindowState WindowControl::State()
{
    return S().hooks.state ? S().hooks.state() : WindowState{};
}

void WindowControl::SetFullscreen(bool fullscreen)
{
    if (S().hooks.setFullscreen)
        S().hooks.setFullscreen(fullscreen);
}

void WindowControl::ToggleFullscreen()
{
    SetFullscreen(!State().fullscreen);
}

Signal<const WindowState&>& WindowControl::Changed()
{
    return S().changed;
}

void WindowControl::RequestQuit()
{
    S().quit = true;
}

bool WindowControl::QuitRequested()
{
    return S().quit;
}

void WindowControl::ClearQuitRequest()
{
    S().quit = false;
}

} // namespace platform
