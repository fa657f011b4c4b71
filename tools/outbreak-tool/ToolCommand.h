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
    std::string name;
    std::string summary;
    std::string help; // full text printed by "outbreak-tool NAME --help"
    // Receives the words after the subcommand's name.
    std::function<int(const platform::CommandLine&)> run;
    // The command opens the store of --prefs itself (read-only); the tool's main leaves it closed.
    bool readsPrefsItself = false;
};

std::map<std::string, ToolCommand>& ToolCommands();

struct ToolCommandRegistration
{
    explicit ToolCommandRegistration(ToolCommand command);
};

// Prints "outbreak-tool: NAME: message" on stderr and returns the code.
int Fail(const std::string& command, int code, const std::string& message);

} // namespace tool
