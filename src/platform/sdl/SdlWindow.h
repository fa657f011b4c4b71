// SdlWindow: the game window ("Outbreak Governor", resizable, F11 for full screen) with its renderer,
// the pump that turns SDL events into queued input, and the window's side of WindowControl.
#pragma once

#include "platform/Signal.h"
#include "platform/WindowControl.h"
#include "platform/input/Input.h"
#include "platform/sdl/SdlRenderer.h"

#include <memory>
#include <string>

namespace platform
{

class SdlWindow
{
public:
    struct Options
    {
        std::string title = "Outbreak Governor";
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool softwareRenderer = false;
    };

    // Starts SDL's video and opens the window (its size made to fit the display); check ok() afterwards.
    // The window answers WindowControl and the F11 key while it is open.
    explicit SdlWindow(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const { return window != nullptr && renderer != nullptr; }
    SdlRenderer& sdlRenderer() { return *renderer; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen); }
    // Leaves full screen first, then gives the window this size (made to fit the display).
    void Resize(int width, int height);
    // The window's own size and whether it is in full screen.
    WindowState State() const;

    // Moves pending SDL events into the input queue; false once the window is asked to close.
    bool Pump();
    // Posts a finger event to SDL's queue as a touch screen would (screen scripts); the next Pump reads it.
    void PushFinger(int fingerId, TouchPhase phase, Vector2 windowPixel);
    // Posts typed text to SDL's queue as the keyboard would (screen scripts).
    void PushText(const std::string& utf8);

private:
    // The usable size of the display the window is on (0 × 0 when SDL cannot tell).
    void DisplaySize(int& width, int& height) const;
    // Waits (a moment at most) until the window system has given the window the size last asked for.
    void SettleSize();
    // Tells the game the window's new state (after a resize or a switch to or from full screen).
    void Announce();

    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    bool fullscreen = false;
    // The size the window has when it is not in full screen.
    int windowedWidth = 0;
    int windowedHeight = 0;
    WindowState announced;
    ListenerId keyListener = 0;
};

} // namespace platform
