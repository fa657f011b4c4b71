// outbreak-tool: the headless command-line tool (data checks, replays, saves, autoplay).
#include "ToolCommand.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"

#include <cstdio>
#include <iostream>

namespace tool
{

std::map<std::string, ToolCommand>& ToolCommands()
{
    static std::map<std::string, ToolCommand> commands;
    return commands;
}

ToolCommandRegistration::ToolCommandRegistration(ToolCommand command)
{
    ToolCommands()[command.name] = std::move(command);
}

int Fail(const std::string& command, int code, const std::string& message)
{
    std::fprintf(stderr, "outbreak-tool: %s%s%s\n", command.c_str(), command.empty() ? "" : ": ",
                 message.c_str());
    return code;
}

} // namespace tool

namespace
{
void PrintUsage(std::FILE* out)
{
    std::fprintf(out, "usage: outbreak-tool COMMAND [OPTIONS]\n\n"
                      "Headless tool of Outbreak Governor.\n\n"
                      "Global options (before or after the command):\n"
                      "  --data DIR     data assets folder (default: the installed data/)\n"
                      "  --prefs PATH   preference store file (default: the game's prefs.sqlite3)\n"
                      "  --verbose      log information lines to stderr too\n\n"
                      "Commands:\n");
    for (auto& [name, cmd] : tool::ToolCommands())
        std::fprintf(out, "  %-12s %s\n", name.c_str(), cmd.summary.c_str());
    std::fprintf(out, "\nRun 'outbreak-tool COMMAND --help' for the options of a command.\n");
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help")
    {
        PrintUsage(args.empty() ? stderr : stdout);
        return args.empty() ? tool::kExitUsage : tool::kExitOk;
    }
    auto it = tool::ToolCommands().find(args[0]);
    if (it == tool::ToolCommands().end())
    {
        PrintUsage(stderr);
        return tool::Fail("", tool::kExitUsage, "unknown command '" + args[0] + "'");
    }
    platform::CommandLine cmd(std::vector<std::string>(args.begin() + 1, args.end()));
    if (cmd.Has("--help") || cmd.Has("-h"))
    {
        std::printf("%s\n", it->second.help.c_str());
        return tool::kExitOk;
    }
    if (!cmd.Has("--verbose"))
        platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    if (auto data = cmd.Value("--data"))
        platform::Resources::SetDataRoot(*data);
    // The tool only reads the game's store: opened for reading, it makes no file or folder.
    if (auto prefs = cmd.Value("--prefs"))
    {
        platform::SqlitePreferenceStore::Options readOnly;
        readOnly.readOnly = true;
        platform::PreferenceStore::SetCurrent(
            std::make_unique<platform::SqlitePreferenceStore>(*prefs, readOnly));
    }
    return it->second.run(cmd);
}
