// "outbreak-tool analytics summary [FILE]": counts the events of an analytics file.
#include "ToolCommand.h"

#include "analytics/AnalyticsSummary.h"
#include "platform/Application.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
constexpr const char* kHelp =
    "usage: outbreak-tool analytics summary [FILE]\n\n"
    "Reads an analytics file (one JSON object per line, as the game writes analytics.jsonl in its data\n"
    "folder) and prints the number of events by (event name, parameter name), the screens, and a table\n"
    "of the events whose names end in Day by the day they were sent on. Without FILE: the game's own\n"
    "analytics.jsonl, after its rotated predecessor analytics.jsonl.1 when there is one.\n"
    "Lines that are no analytics object are counted and named on stderr; a file that cannot be read\n"
    "exits with 1.";

int Run(const platform::CommandLine& cmd)
{
    auto words = cmd.Positional({"--data", "--prefs"});
    if (words.empty() || words[0] != "summary" || words.size() > 2)
        return tool::Fail("analytics", tool::kExitUsage, "usage: outbreak-tool analytics summary [FILE]");
    std::vector<std::filesystem::path> files;
    if (words.size() == 2)
        files.push_back(words[1]);
    else
    {
        auto current = platform::Application::persistentDataPath() / "analytics.jsonl";
        auto older = current;
        older += ".1";
        if (std::filesystem::exists(older))
            files.push_back(older);
        files.push_back(current);
    }
    game::AnalyticsSummary summary;
    for (const auto& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return tool::Fail("analytics", tool::kExitBadInput, "cannot read '" + file.string() + "'");
        int64_t before = static_cast<int64_t>(summary.unreadable.size());
        int64_t firstLine = summary.lines;
        summary.Read(in);
        for (size_t i = static_cast<size_t>(before); i < summary.unreadable.size(); ++i)
            std::fprintf(stderr, "outbreak-tool: analytics: %s:%lld: %s\n", file.string().c_str(),
                         static_cast<long long>(summary.unreadable[i].first - firstLine),
                         summary.unreadable[i].second.c_str());
    }
    std::fputs(summary.Format().c_str(), stdout);
    return tool::kExitOk;
}

tool::ToolCommandRegistration registration({"analytics", "summarise an analytics file", kHelp, Run});
} // namespace
