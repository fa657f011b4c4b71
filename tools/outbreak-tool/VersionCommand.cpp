// "outbreak-tool version": prints the build's version.
#include "ToolCommand.h"

#include "platform/Application.h"

#include <cstdio>

namespace
{
tool::ToolCommandRegistration registration({
    "version",
    "print the version of this build",
    "usage: outbreak-tool version\n\nPrints the version of this build.",
    [](const platform::CommandLine&)
    {
        std::printf("%s\n", platform::Application::version().c_str());
        return tool::kExitOk;
    },
});
} // namespace
