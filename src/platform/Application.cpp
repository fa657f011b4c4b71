/*
 * Keeps program-wide facts in one shared state object that the static getters and setters read and
 * write directly, without locking. The data folder is the one value worked out late, on its first
 * read.
 */
#include "platform/Application.h"

#include <cstdlib>

namespace platform
{
namespace
{
struct AppState
{
#ifdef NDEBUG
    bool development = false;
#else
    bool development = true;
#endif
    bool devOption = false;
    std::filesystem::path dataPath;
    bool paused = false;
    bool quitting = false;
};

// Built on the first call, so other static initialisers can use it whatever their order.
AppState& State()
{
    static AppState s;
    return s;
}

// A variable set to an empty string counts as unset. With neither variable usable, the folder goes
// under the system's temporary directory.
std::filesystem::path DefaultDataPath()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "outbreak-governor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "outbreak-governor";
    return std::filesystem::temp_directory_path() / "outbreak-governor";
}
} // namespace

std::string Application::version()
{
    return OUTBREAK_VERSION;
}
bool Application::isDevelopmentBuild()
{
    return State().development;
}
void Application::SetDevelopmentBuild(bool value)
{
    State().development = value;
}
bool Application::isDevOption()
{
    return State().devOption;
}
void Application::SetDevOption(bool value)
{
    State().devOption = value;
}

std::filesystem::path Application::persistentDataPath()
{
    auto& s = State();
    // An empty path means not chosen yet, so setting an empty one brings the default back.
    if (s.dataPath.empty())
        s.dataPath = DefaultDataPath();
    std::error_code ec;
    // Runs on every read, so a folder deleted meanwhile is made again. The error code form does
    // not throw on failure, and the path is returned either way.
    std::filesystem::create_directories(s.dataPath, ec);
    return s.dataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path)
{
    State().dataPath = std::move(path);
}
bool Application::isPaused()
{
    return State().paused;
}
void Application::SetPaused(bool value)
{
    State().paused = value;
}
bool Application::isQuitting()
{
    return State().quitting;
}
void Application::SetQuitting(bool value)
{
    State().quitting = value;
}

} // namespace platform
