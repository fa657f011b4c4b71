// CommandLine: "--name value" and "--flag" options shared by the game and the tool.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{

class CommandLine
{
public:
    CommandLine() = default;
    CommandLine(int argc, char** argv);
    explicit CommandLine(std::vector<std::string> args);

    // Whether "--name" is present.
    bool Has(std::string_view name) const;
    // The word after "--name", or "--name=value"; none when absent or when no value follows.
    std::optional<std::string> Value(std::string_view name) const;
    // Words that are neither options nor option values (values need to be declared first).
    std::vector<std::string> Positional(const std::vector<std::string>& optionsWithValues) const;
    const std::vector<std::string>& Args() const { return args; }

private:
    std::vector<std::string> args;
};

} // namespace platform
