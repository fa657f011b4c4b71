// "outbreak-tool validate": loads every simulation data asset and prints each problem.
#include "ToolCommand.h"

#include "achievements/AchievementDataValidation.h"
#include "platform/Resources.h"
#include "sim/DataValidation.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace
{
constexpr const char* kName = "validate";

int Run(const platform::CommandLine& cmd)
{
    // --data, --prefs and --verbose are handled by the tool's main before the command runs.
    const std::vector<std::string> withValue{"--data", "--prefs"};
    const std::vector<std::string> flags{"--verbose"};
    const auto& args = cmd.Args();
    for (size_t i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];
        auto name = a.substr(0, a.find('='));
        if (std::find(withValue.begin(), withValue.end(), name) != withValue.end())
        {
            if (name == a && ++i >= args.size())
                return tool::Fail(kName, tool::kExitUsage, name + " needs a value");
            continue;
        }
        if (std::find(flags.begin(), flags.end(), a) != flags.end())
            continue;
        return tool::Fail(kName, tool::kExitUsage, "unexpected argument '" + a + "' (see --help)");
    }

    const auto& root = platform::Resources::DataRoot();
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec))
        return tool::Fail(kName, tool::kExitBadInput, "data folder " + root.string() + " does not exist");

    auto report = game::ValidateDataAssets();
    // The achievement table, against the language file, the featured countries and the icons.
    if (platform::Resources::Resolve(game::AchievementTableData::kResourcePath))
    {
        ++report.assetsChecked;
        --report.filesSkipped;
    }
    for (auto& problem : game::ValidateAchievementData())
        report.problems.push_back(std::move(problem));
    for (const auto& problem : report.problems)
        std::printf("%s\n", problem.ToString().c_str());
    if (!report.problems.empty())
    {
        std::fflush(stdout);
        return tool::Fail(kName, tool::kExitBadInput,
                          std::to_string(report.problems.size()) + " problem(s) in " + root.string());
    }
    std::printf("%d data assets in %s: no problems (%d other JSON files not checked)\n", report.assetsChecked,
                root.string().c_str(), report.filesSkipped);
    return tool::kExitOk;
}

tool::ToolCommandRegistration registration({
    kName,
    "check every data asset and print each problem",
    "usage: outbreak-tool validate [--data DIR]\n\n"
    "Loads every data asset of the simulation under DIR (default: the installed data/): countries,\n"
    "country settings, pandemic settings, the decision catalogue, the game events and the achievement\n"
    "table (unique ids and titles, properties that exist, text keys in every language, icons, and the\n"
    "achievements and properties the game relies on). Prints each\n"
    "problem as \"file: member: message\" and exits 1 when there is any, 0 when there is none.\n"
    "Checks the links between assets too: decision ids of the countries, unique country ids, and\n"
    "that the pandemic settings and Data/CountrySettingsData exist.\n\n"
    "Options:\n"
    "  --data DIR   data assets folder\n",
    Run,
});
} // namespace
