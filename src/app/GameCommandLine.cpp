/*
 * Describes the game's command line as data and formats the manual page from it. MakeTable fills
 * the option table, GameCommandLine builds it on first use and hands out that one object, and
 * GameManPage passes the same object to the formatter with the further sections. An option added
 * to the table therefore reaches the manual page without a second list, while facts written as
 * prose, such as exit statuses and folders, stand in several texts and must be changed together.
 */
#include "app/GameCommandLine.h"

#include "platform/Application.h"
#include "platform/WindowControl.h"

#include <limits>

namespace app
{
namespace
{
using platform::OptionKind;
// Upper limit of --frames, 2147483647, so that an accepted count fits a signed 32-bit integer; the
// lower limit is 0.
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

// Option names are the keys by which the values are read, so renaming one here means changing its
// reader too. The limits for --window come from WindowState, which keeps the command line in step
// with the window code.
platform::OptionTable MakeTable()
{
    platform::OptionTable t;
    t.name = "outbreak";
    t.summary = "govern a country through a pandemic";
    t.synopsis = "[OPTIONS]";
    // The adjacent literals join into one string, so each piece needs its own trailing space. The
    // two line breaks in the middle leave an empty line between the paragraphs. The exit status
    // named here is also described in the manual page's EXIT STATUS section.
    t.description =
        "Outbreak Governor is a single-player pandemic management game. You govern one country through "
        "an epidemic, one in-game day at a time: spend administration points and money on decisions, "
        "vaccine research, health-care capacity and recovery upgrades, and answer random events. You lose "
        "when the money runs out or the critical cases exceed the health-care capacity, and win when the "
        "vaccine research is complete.\n"
        "\n"
        "The game reads its data from share/outbreak-governor/ beside the installed program (or the "
        "folders given by --data, OUTBREAK_DATA and OUTBREAK_ASSETS). When a needed file is missing or "
        "broken it shows what is wrong, writes it to the log and exits with status 1.";
    // Adding an option is one line here; main.cpp reads it by name.
    t.options = {
        {"--prefs", OptionKind::Path, "PATH", "preference store file (saved game, settings, progress)"},
        {"--data", OptionKind::Path, "DIR", "data assets folder"},
        {"--seed", OptionKind::Unsigned, "N", "seed of the random source, so that a game can be replayed"},
        {"--dev", OptionKind::Flag, "",
         "development-build behaviour: the debug menu (F12) and the dummy\n"
         "advertisement panels"},
        {"--release", OptionKind::Flag, "",
         "release-build behaviour (the house advertisement) even in a Debug build;\n"
         "with --dev: the debug menu and the house advertisement"},
        {"--frames", OptionKind::Integer, "N", "run N frames and quit", 0, kIntMax},
        {"--window", OptionKind::Size, "WxH",
         "window size in pixels (default: as the last run left it, else 1280x720)",
         platform::WindowState::kMinSide, platform::WindowState::kMaxSide},
        {"--fullscreen", OptionKind::Flag, "",
         "start in full screen (F11 switches; the last run's choice is kept)"},
        {"--scene", OptionKind::Text, "NAME",
         "start in this scene (default: SplashScene; also MainMenuScene, GameScene,\n"
         "gallery, toolkit, worldmap, adtest, mappoints)"},
        {"--country", OptionKind::Text, "ID",
         "with --scene mappoints: the country whose map points are edited"},
        {"--new-game", OptionKind::Text, "ID",
         "with --scene GameScene: start a new game of country ID when none is stored"},
        {"--script", OptionKind::Path, "FILE",
         "run a screen script and quit (exit 0 passed, 1 failed, 2 bad script)"},
        {"--screenshots", OptionKind::Path, "DIR",
         "folder for the script's screenshots (default: the current folder)"},
        {"--real-time", OptionKind::Flag, "",
         "with --script: frames take the real time and are all drawn, as without one"},
        {"--software", OptionKind::Flag, "", "use SDL's software renderer"},
        {"--version", OptionKind::Flag, "", "print the version and exit"},
        {"--help", OptionKind::Flag, "", "print this text and exit", 0, 0, "-h"},
        {"--manpage", OptionKind::Flag, "", "print the manual page (troff) and exit", 0, 0, "", true},
    };
    return t;
}
} // namespace

// The returned reference stays valid until the program's static objects are destroyed, and callers
// cannot change the table through it.
const platform::OptionTable& GameCommandLine()
{
    // Initialised once, on the first call, even if several threads arrive together; later calls
    // cost no rebuilding.
    static const platform::OptionTable table = MakeTable();
    return table;
}

// The text is put together anew on each call and returned by value, while the table behind it is
// shared.
std::string GameManPage()
{
    // Section 6 is the manual's section for games. Each further section is a heading with its
    // body, where the indented lines explain the name above them. The default folder appears under
    // both ENVIRONMENT and FILES, so a change of location must be made in each.
    return platform::FormatManPage(
        GameCommandLine(), {}, "6", platform::Application::version(),
        {{"ENVIRONMENT",
          "OUTBREAK_DATA\n"
          "    data assets folder, when --data is not given\n"
          "OUTBREAK_ASSETS\n"
          "    fonts, images and sounds folder\n"
          "XDG_DATA_HOME\n"
          "    the preference store and the log are kept in $XDG_DATA_HOME/outbreak-governor/\n"
          "    (default ~/.local/share/outbreak-governor/)"},
         {"FILES", "~/.local/share/outbreak-governor/prefs.sqlite3\n"
                   "    the saved game, the settings and the progress (SQLite)\n"
                   "~/.local/share/outbreak-governor/outbreak.log\n"
                   "    the log of the last runs"},
         {"EXIT STATUS",
          "0 when the game ended normally; 1 when it could not start (a missing or broken data "
          "file, no window) or a screen script failed; 2 for a bad command line or a bad "
          "screen script."},
         {"SEE ALSO", "outbreak-tool(6)"}});
}

} // namespace app
