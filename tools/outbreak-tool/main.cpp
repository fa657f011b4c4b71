// outbreak-tool: the headless command-line tool (data checks, replays, saves, autoplay).
#include "ToolCommand.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"

#include <cstdio>
#include <filesystem>

namespace tool
{

// Holds the table of commands and turns the command line into a call of one of them. Static
// registrations fill the table before main starts, in no fixed order across files, so the map is a
// local static that is built on first use. main finds the command's name, parses the other
// arguments against the command's and the global options, and answers help, version and manual
// page requests itself. Only then does it set the log level, data folder and preference store,
// which the command relies on when it runs.
std::map<std::string, ToolCommand>& ToolCommands()
{
    static std::map<std::string, ToolCommand> commands;
    return commands;
}

// A second registration under the same name replaces the first. The map sorts by name, so help and
// manual page list the commands alphabetically whatever the order of registration.
ToolCommandRegistration::ToolCommandRegistration(ToolCommand command)
{
    auto name = command.table.name;
    ToolCommands()[name] = std::move(command);
}

// Returns the code it was given, so callers can report and leave in one statement. An empty
// command drops the second colon, as in "outbreak-tool: no command given".
int Fail(const std::string& command, int code, const std::string& message)
{
    std::fprintf(stderr, "outbreak-tool: %s%s%s\n", command.c_str(), command.empty() ? "" : ": ",
                 message.c_str());
    return code;
}

const platform::OptionTable& GlobalToolOptions()
{
    using platform::OptionKind;
    // Built once, on first use, and kept until the program ends, so callers may hold pointers to
    // it.
    static const platform::OptionTable table = []
    {
        platform::OptionTable t;
        t.name = "outbreak-tool";
        t.summary = "headless tool of Outbreak Governor: data checks, replays, saved games, autoplay";
        t.synopsis = "COMMAND [OPTIONS]";
        t.description =
            "outbreak-tool runs the rules of Outbreak Governor without a window: it checks the data files "
            "the game reads, replays a country's epidemic, reads saved games and plays whole games with a "
            "scripted player. The global options may stand before or after the command.\n"
            "\n"
            "Exit status: 0 on success, 1 for bad input (a problem in the data, an unreadable file), 2 for "
            "a usage error (an unknown option, a bad value).";
        t.options = {
            {"--data", OptionKind::Path, "DIR", "data assets folder (default: the installed data)"},
            {"--prefs", OptionKind::Path, "PATH",
             "preference store file (default: the game's prefs.sqlite3)"},
            {"--verbose", OptionKind::Flag, "", "log information lines to stderr too"},
            {"--help", OptionKind::Flag, "", "print the help of the tool or of a command", 0, 0, "-h"},
            {"--version", OptionKind::Flag, "", "print the version and exit"},
            {"--manpage", OptionKind::Flag, "", "print the manual page (troff) and exit", 0, 0, "", true},
        };
        return t;
    }();
    return table;
}

} // namespace tool

namespace
{
void PrintUsage(std::FILE* out)
{
    const auto& g = tool::GlobalToolOptions();
    std::string text =
        "usage: outbreak-tool " + g.synopsis + "\n\n" + g.description + "\n\nGlobal options:\n";
    // A copy, because the synopsis is cleared for this one use and the shared table must stay as
    // it is.
    platform::OptionTable globals = g;
    globals.synopsis.clear();
    auto help = platform::FormatHelp(globals, "outbreak-tool");
    // Cuts everything up to and including the "Options:" heading, which is 9 characters with its
    // line break. The text above has already printed the description and its own heading.
    text += help.substr(help.find("Options:\n") + 9);
    text += "\nCommands:\n";
    // Pads names to 12 characters and adds one space, so summaries line up: "save" gets 8 + 1
    // spaces. A name of 12 or more still gets two.
    for (auto& [name, cmd] : tool::ToolCommands())
        text += "  " + name + std::string(name.size() < 12 ? 12 - name.size() : 1, ' ') + " " +
                cmd.table.summary + "\n";
    text += "\nRun 'outbreak-tool COMMAND --help' for the options of a command.\n";
    std::fputs(text.c_str(), out);
}

std::string ManPage()
{
    std::vector<const platform::OptionTable*> commands;
    // The loop variables refer to the entries of the static map, so these pointers stay valid
    // after the loop.
    for (auto& [name, cmd] : tool::ToolCommands())
        commands.push_back(&cmd.table);
    return platform::FormatManPage(
        tool::GlobalToolOptions(), commands, "6", platform::Application::version(),
        {{"ENVIRONMENT", "OUTBREAK_DATA\n    data assets folder, when --data is not "
                         "given\nOUTBREAK_ASSETS\n    fonts, images and sounds folder"},
         {"SEE ALSO", "outbreak(6)"}});
}
} // namespace

// The index of the command's name: the first word that is neither a global option nor its value.
size_t CommandIndex(const std::vector<std::string>& args)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];
        if (a.rfind("-", 0) != 0)
            return i;
        const auto* spec = tool::GlobalToolOptions().Find(a);
        // Steps over the option's value, so it is not taken for the command. With "--data DIR
        // save", i goes from 0 to 1 here and to 2 in the loop, where "save" is found. A command's
        // own option is not known here, so it has to follow the command's name.
        if (spec && spec->kind != platform::OptionKind::Flag)
            ++i;
    }
    return args.size();
}

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "help")
    {
        // Help that was asked for goes to stdout with 0; a bare call is a usage error, so the same
        // text goes to stderr with 2.
        PrintUsage(args.empty() ? stderr : stdout);
        return args.empty() ? tool::kExitUsage : tool::kExitOk;
    }
    const size_t at = CommandIndex(args);
    if (at == args.size())
    {
        // Options without a command: only those that answer by themselves.
        std::string error;
        auto cmd = platform::CommandLine::Parse({&tool::GlobalToolOptions()}, args, error);
        if (!cmd)
            return tool::Fail("", tool::kExitUsage, error);
        if (cmd->Has("--help"))
        {
            PrintUsage(stdout);
            return tool::kExitOk;
        }
        if (cmd->Has("--version"))
        {
            std::printf("outbreak-tool (Outbreak Governor) %s\n", platform::Application::version().c_str());
            return tool::kExitOk;
        }
        if (cmd->Has("--manpage"))
        {
            std::fputs(ManPage().c_str(), stdout);
            return tool::kExitOk;
        }
        // Reached by options that need a command, such as "--data DIR" alone.
        PrintUsage(stderr);
        return tool::Fail("", tool::kExitUsage, "no command given");
    }
    auto it = tool::ToolCommands().find(args[at]);
    if (it == tool::ToolCommands().end())
    {
        PrintUsage(stderr);
        return tool::Fail("", tool::kExitUsage, "unknown command '" + args[at] + "'");
    }
    // With its name removed, the command sees its own words from index 0: "save info FILE" leaves
    // "info" as words[0].
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(at));
    const platform::OptionTable& table = it->second.table;
    std::string error;
    auto parsed = platform::CommandLine::Parse({&table, &tool::GlobalToolOptions()}, args, error);
    if (!parsed)
        return tool::Fail(table.name, tool::kExitUsage, error);
    const platform::CommandLine& cmd = *parsed;
    if (cmd.Has("--help"))
    {
        std::fputs(platform::FormatHelp(table, "outbreak-tool " + table.name,
                                        {{"Global options", &tool::GlobalToolOptions()}})
                       .c_str(),
                   stdout);
        return tool::kExitOk;
    }
    if (cmd.Has("--version"))
    {
        std::printf("outbreak-tool (Outbreak Governor) %s\n", platform::Application::version().c_str());
        return tool::kExitOk;
    }
    if (cmd.Has("--manpage"))
    {
        std::fputs(ManPage().c_str(), stdout);
        return tool::kExitOk;
    }
    // Set before the command runs, so that its information lines stay out of stderr unless asked
    // for.
    if (!cmd.Has("--verbose"))
        platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    if (auto data = cmd.Value("--data"))
        platform::Resources::SetDataRoot(*data);
    // The tool only reads the game's store: opened for reading, it makes no file or folder.
    if (auto prefs = cmd.Value("--prefs"); prefs && !it->second.readsPrefsItself)
    {
        // A store that cannot be opened does not stop the tool here; the command finds out from
        // the store's status, as save does.
        platform::SqlitePreferenceStore::Options readOnly;
        readOnly.readOnly = true;
        platform::PreferenceStore::SetCurrent(
            std::make_unique<platform::SqlitePreferenceStore>(*prefs, readOnly));
    }
    return it->second.run(cmd);
}
