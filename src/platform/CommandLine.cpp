#include "platform/CommandLine.h"

#include <algorithm>

namespace platform
{

CommandLine::CommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
}

CommandLine::CommandLine(std::vector<std::string> a) : args(std::move(a)) {}

bool CommandLine::Has(std::string_view name) const
{
    for (auto& a : args)
        if (a == name ||
            (a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '='))
            return true;
    return false;
}

std::optional<std::string> CommandLine::Value(std::string_view name) const
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];
        if (a == name)
        {
            if (i + 1 < args.size())
                return args[i + 1];
            return std::nullopt;
        }
        if (a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=')
            return a.substr(name.size() + 1);
    }
    return std::nullopt;
}

std::vector<std::string> CommandLine::Positional(const std::vector<std::string>& optionsWithValues) const
{
    std::vector<std::string> out;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];
        if (a.rfind("--", 0) == 0)
        {
            bool takesValue =
                std::find(optionsWithValues.begin(), optionsWithValues.end(), a) != optionsWithValues.end();
            if (takesValue)
                ++i;
            continue;
        }
        out.push_back(a);
    }
    return out;
}

} // namespace platform
