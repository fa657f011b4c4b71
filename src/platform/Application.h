// Application: facts about the running program (version, development build, data folder).
#pragma once

#include <filesystem>
#include <string>

namespace platform
{

class Application
{
public:
    // The version string of the build.
    static std::string version();
    static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool value);
    // Whether the game was started with --dev (a Debug build alone does not set it): the debug panels.
    static bool isDevOption();
    static void SetDevOption(bool value);
    // The folder where the game keeps its data: $XDG_DATA_HOME/outbreak-governor, else
    // ~/.local/share/outbreak-governor (created on first use).
    static std::filesystem::path persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    // True while the application is paused (window minimised or hidden on the desktop).
    static bool isPaused();
    static void SetPaused(bool value);
    static bool isQuitting();
    static void SetQuitting(bool value);
};

} // namespace platform
