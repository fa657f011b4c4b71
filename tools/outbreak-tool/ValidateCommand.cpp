// "outbreak-tool validate": loads every simulation data asset and prints each problem.
#include "ToolCommand.h"

#include "content/DataCheck.h"
#include "platform/Resources.h"

#include <cstdio>
#include <filesystem>

namespace
{
// Checks the game's data folder and reports each problem found, with an exit code that scripts can
// test. Run first makes sure the folder exists, then lets the game's own validation build a report
// and prints it. Problems go to stdout and the closing count to stderr, so the list can be piped
// on its own.
constexpr const char* kName = "validate";

int Run(const platform::CommandLine&)
{
    const auto& root = platform::Resources::DataRoot();
    // With an error code the test does not throw: a folder that cannot be examined counts as
    // missing.
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec))
        return tool::Fail(kName, tool::kExitBadInput, "data folder " + root.string() + " does not exist");

    auto report = game::ValidateData();
    for (const auto& problem : report.problems)
        std::printf("%s\n", problem.ToString().c_str());
    if (!report.problems.empty())
    {
        // stdout may be buffered while stderr is not. Without the flush the count could appear
        // ahead of the problems when both go to the same place.
        std::fflush(stdout);
        return tool::Fail(kName, tool::kExitBadInput,
                          std::to_string(report.problems.size()) + " problem(s) in " + root.string());
    }
    // JSON files that the game does not read are only counted here; they do not change the exit
    // code.
    std::printf("%d data files in %s: no problems (%d other JSON files are not read by the game)\n",
                report.filesChecked, root.string().c_str(), report.filesNotRead);
    return tool::kExitOk;
}

// There are no options of its own: --data is a global option, which main applies before Run asks
// for the data root.
platform::OptionTable Table()
{
    platform::OptionTable t;
    t.name = kName;
    t.summary = "check every data file the game reads and print each problem";
    t.synopsis = "[--data DIR]";
    t.description =
        "Reads every data file the game reads, with the game's own readers: the country roster, the\n"
        "countries, the pandemic and economy settings, the decisions, the events and their timing, the\n"
        "world map, the silhouettes, the map points, the case explosion rates, the map colours, the\n"
        "flags, the sounds, the language file and the country names. Prints every problem of every\n"
        "file as \"file: member: message\" and exits 1 when there is any, 0 when there is none.\n"
        "\n"
        "Checks the links between files too: each roster country has its file, silhouette and names;\n"
        "country ids are unique; the countries' decisions are in the catalogue; the pictures, sounds\n"
        "and fonts exist; every text key the data and the code use has a text in every language.\n"
        "Symbolic links are followed.\n";
    return t;
}

tool::ToolCommandRegistration registration({Table(), Run});
} // namespace
