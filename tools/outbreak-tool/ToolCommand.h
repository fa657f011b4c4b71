// Subcommands of outbreak-tool: each file registers its own with a static ToolCommandRegistration.
#pragma once

#include "platform/CommandLine.h"

#include <functional>
#include <map>
#include <string>

namespace tool
{

// Exit codes of every subcommand.
constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;

struct ToolCommand
{
    // name, summary (one line), synopsis, description and the command's own options. The tool's
    // main checks every argument against it (and the global options) before `run` is called, prints
    // "outbreak-tool NAME --help" and the manual page from it.
    platform::OptionTable table;
    // Receives the checked words and options after the subcommand's name.
    std::function<int(const platform::CommandLine&)> run;
    // The command opens the store of --prefs itself (read-only); the tool's main leaves it closed.
    bool readsPrefsItself = false;
};

std::map<std::string, ToolCommand>& ToolCommands();

// The options every command takes (--data, --prefs, --verbose, --help).
const platform::OptionTable& GlobalToolOptions();

struct ToolCommandRegistration
{
    explicit ToolCommandRegistration(ToolCommand command);
};

// Prints "outbreak-tool: NAME: message" on stderr and returns the code.
int Fail(const std::string& command, int code, const std::string& message);

} // namespace tool
