// How the window opens: the command line's --window and --fullscreen where given, else as the last run
// left it in the settings, else 1280×720 in a window.
#include "app/WindowStart.h"
#include "app/GameCommandLine.h"
#include "platform/CommandLine.h"
#include "platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using platform::WindowState;

TEST(WindowAtStart, TheCommandLineWinsThenTheKeptWindowThenTheDefault)
{
    struct Case
    {
        const char* stored; // the "GameOptions" record; null: none
        std::vector<std::string> args;
        WindowState window;
    } cases[] = {
        {nullptr, {}, {1280, 720, false}},
        {R"({"windowWidth":1600,"windowHeight":900,"fullscreen":true})", {}, {1600, 900, true}},
        {R"({"windowWidth":1600,"windowHeight":900})", {}, {1600, 900, false}},
        // Parts that make no sense, or a record that does not read at all: the defaults.
        {R"({"windowWidth":7,"windowHeight":900,"fullscreen":true})", {}, {1280, 720, true}},
        {"{broken", {}, {1280, 720, false}},
        // --window asks for a window of its size; --fullscreen for full screen.
        {R"({"windowWidth":1600,"windowHeight":900,"fullscreen":true})",
         {"--window", "1024x768"},
         {1024, 768, false}},
        {R"({"windowWidth":1600,"windowHeight":900})", {"--fullscreen"}, {1600, 900, true}},
        {nullptr, {"--window", "1920x1080", "--fullscreen"}, {1920, 1080, true}},
    };
    for (const Case& c : cases)
    {
        platform::MemoryPreferenceStore store;
        if (c.stored)
            store.SetString("GameOptions", c.stored);
        std::string error;
        auto cmd = platform::CommandLine::Parse({&app::GameCommandLine()}, c.args, error);
        ASSERT_TRUE(cmd) << error;
        EXPECT_EQ(app::WindowAtStart(*cmd, store), c.window) << (c.stored ? c.stored : "(none)");
    }
}

} // namespace
