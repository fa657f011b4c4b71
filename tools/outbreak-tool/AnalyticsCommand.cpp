// "outbreak-tool analytics summary [FILE]": counts the events of an analytics file.
#include "ToolCommand.h"

#include "analytics/AnalyticsSummary.h"
#include "platform/Application.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
platform::OptionTable Table()
{
    platform::OptionTable t;
    t.name = "analytics";
    t.summary = "summarise an analytics file: events by name and parameter, and by day";
    t.synopsis = "summary [FILE]";
    t.description =
        "Reads an analytics file (one JSON object per line, as the game writes analytics.jsonl in its\n"
        "data folder beside its log) and prints the number of events by (event name, parameter name),\n"
        "the screens, and a table of the events whose names end in Day by the day they were sent on.\n"
        "Without FILE: the game's own analytics.jsonl, after its rotated predecessor analytics.jsonl.1\n"
        "when there is one. Lines that are no analytics object are counted and named on stderr; a file\n"
        "that cannot be read exits with 1.\n";
    // The first word is "summary", the second the optional FILE. Run takes any count other than
    // two as "no FILE", which fits only while the limit stays at two.
    t.minWords = 1;
    t.maxWords = 2;
    return t;
}

int Run(const platform::CommandLine& cmd)
{
    const auto& words = cmd.Words();
    if (words.empty() || words[0] != "summary")
        return tool::Fail("analytics", tool::kExitUsage, "usage: outbreak-tool analytics summary [FILE]");
    std::vector<std::filesystem::path> files;
    if (words.size() == 2)
        files.push_back(words[1]);
    else
    {
        auto current = platform::Application::persistentDataPath() / "analytics.jsonl";
        auto older = current;
        // `+=` adds to the file name itself, giving "analytics.jsonl.1"; `/=` would make a path
        // below it. The rotated file is queued first so that events are read from old to new.
        older += ".1";
        if (std::filesystem::exists(older))
            files.push_back(older);
        // Added without an existence check, so a missing current file is reported as unreadable
        // instead of giving an empty summary.
        files.push_back(current);
    }
    game::AnalyticsSummary summary;
    for (const auto& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        // Nothing has been printed to stdout yet, so a failure on the second file leaves no
        // partial summary there.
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

// The unnamed namespace lets each command's source file use the names Table, Run and
// `registration` without a clash at link time.
tool::ToolCommandRegistration registration({Table(), Run});
} // namespace
