// "outbreak-tool version": prints the build's version.
#include "ToolCommand.h"

#include "platform/Application.h"

#include <cstdio>

namespace
{
// Registers a command that prints the bare version string on a line of its own and exits with 0,
// without looking at its words, its options or the data folder.
platform::OptionTable Table()
{
    platform::OptionTable t;
    t.name = "version";
    t.summary = "print the version of this build";
    t.description = "Prints the version of this build (the same as outbreak-tool --version).";
    return t;
}

tool::ToolCommandRegistration registration({
    Table(),
    [](const platform::CommandLine&)
    {
        std::printf("%s\n", platform::Application::version().c_str());
        return tool::kExitOk;
    },
});
} // namespace
