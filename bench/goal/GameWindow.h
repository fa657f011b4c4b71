// The game in a real 1920×1080 window with the software renderer, on a preference store that holds a
// game: the game scene loaded as Continue loads it, each frame pumped, run and presented.
#pragma once

#include <filesystem>
#include <memory>

namespace platform
{
class SdlWindow;
}

namespace goal
{

class GameWindow
{
public:
    explicit GameWindow(const std::filesystem::path& store);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Whether the window opened and the stored game was loaded.
    bool Ready() const { return ready; }
    // One frame as the game's loop runs it (events, the frame, drawn and presented); its seconds.
    double Frame();
    // Pixels the last present put on the window.
    double LastPresentedPixels() const;

private:
    std::unique_ptr<platform::SdlWindow> window;
    bool ready = false;
};

} // namespace goal
