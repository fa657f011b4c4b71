// SdlWindow: the game window ("Outbreak Governor", resizable, F11 for fullscreen) with its renderer,
// and the pump that turns SDL events into queued input.
#pragma once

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

    // Starts SDL's video and opens the window; check ok() afterwards.
    explicit SdlWindow(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool ok() const { return window != nullptr && renderer != nullptr; }
    SdlRenderer& sdlRenderer() { return *renderer; }
    void ToggleFullscreen();
    void Resize(int width, int height);

    // Moves pending SDL events into the input queue; false once the window is asked to close.
    bool Pump();
    // Posts a finger event to SDL's queue as a touch screen would (screen scripts); the next Pump reads it.
    void PushFinger(int fingerId, TouchPhase phase, Vector2 windowPixel);
    // Posts typed text to SDL's queue as the keyboard would (screen scripts).
    void PushText(const std::string& utf8);

private:
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    bool fullscreen = false;
};

} // namespace platform
