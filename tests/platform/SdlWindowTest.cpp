// The desktop window's side of WindowControl, on SDL's offscreen video driver: it answers the requests,
// tells its changes, keeps its own size through full screen, and F11 (a key of the frame's input)
// switches full screen both ways.
#include "platform/sdl/SdlWindow.h"
#include "platform/Engine.h"
#include "platform/WindowControl.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace platform;

class SdlWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* v = std::getenv("SDL_VIDEODRIVER"))
            saved = v;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Engine::Reset();
        UISystem::Install();
        Input::Reset();
    }
    void TearDown() override
    {
        Engine::Reset();
        if (saved)
            setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    void PressF11()
    {
        Input::QueueKey(KeyCode::F11, true);
        Engine::Frame(1.0f / 60.0f);
        Input::QueueKey(KeyCode::F11, false);
        Engine::Frame(1.0f / 60.0f);
    }

    std::optional<std::string> saved;
};

TEST_F(SdlWindowTest, TheWindowAnswersWindowControlAndF11SwitchesFullScreenBothWays)
{
    std::vector<WindowState> heard;
    const ListenerId id =
        WindowControl::Changed().Add([&heard](const WindowState& s) { heard.push_back(s); });
    {
        SdlWindow::Options options;
        options.width = 1280;
        options.height = 1024;
        options.softwareRenderer = true;
        SdlWindow window(options);
        ASSERT_TRUE(window.ok());
        ASSERT_TRUE(WindowControl::HasWindow());
        // The size asked for, made to fit the driver's display.
        const WindowState start = WindowControl::State();
        EXPECT_FALSE(start.fullscreen);
        EXPECT_LE(start.width, 1280);
        EXPECT_LE(start.height, 1024);
        const WindowState full{start.width, start.height, true};

        PressF11();
        // In full screen the window keeps its own size for the way back.
        EXPECT_EQ(WindowControl::State(), full);
        PressF11();
        EXPECT_EQ(WindowControl::State(), start);

        WindowControl::SetFullscreen(true);
        EXPECT_EQ(window.State(), full);
        // A resize leaves full screen first.
        window.Resize(640, 480);
        EXPECT_EQ(WindowControl::State(), (WindowState{640, 480, false}));
        // Asking for what already holds changes nothing and tells nothing.
        const size_t told = heard.size();
        WindowControl::SetFullscreen(false);
        EXPECT_EQ(heard.size(), told);
        EXPECT_EQ(heard, (std::vector<WindowState>{full, start, full, start, {640, 480, false}}));
    }
    // Closed: the requests do nothing again.
    EXPECT_FALSE(WindowControl::HasWindow());
    WindowControl::ToggleFullscreen();
    WindowControl::Changed().Remove(id);
}

} // namespace
