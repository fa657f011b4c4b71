// "outbreak-tool autoplay": plays one whole game headless with a scripted player and prints its
// outcome as one JSON line.
#include "AutoplayGame.h"
#include "ToolCommand.h"

#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace
{

const char* kHelp =
    R"(usage: outbreak-tool autoplay --country ID --difficulty NAME --strategy NAME --seed N [--max-days N] [--no-game-over] [--no-research] [--save-to PATH] [--data DIR]

Plays one game headless through the real objects of the game scene (world case table, backend on a
memory store, player info system, decision and economical controllers, day clock stepped with
quarter-second frames at speed 4, event manager, game over manager). The scripted player acts only
through the operations the screens use; an answer paid with an advertisement counts as watched.
Prints one JSON line: country, difficulty, strategy, seed, outcome (the game over reason or "none"),
day (the epidemic day reached), gameDays (days played), score, money, adm, research, totalCases,
deaths, recoveries, peakCriticalRatio (critical cases / effective capacity), eventsShown,
eventsAnswered, decisionsSwitched, decisionsUsed (the decisions switched on at least once),
answerCosts and answerEffects (the cost and effect types of the chosen answers, each once). The same
seed gives the same game, byte for byte.

  --country ID        a country of the roster (Data/CountryRoster, else every Data/CountryData asset)
  --difficulty NAME   EASY, MEDIUM, HARD, INSANE or DOOMSDAY
  --strategy NAME     the scripted player:
                        passive   never acts; answers each event with its first answer it can pay
                        sensible  looks a week ahead at today's growth of the total cases: while
                                  the projected load (critical cases / effective capacity) passes
                                  60 % it switches one more measure on a day, cheapest first, when
                                  the purse can carry it; after the wave (projected load under 30 %
                                  past 60 % of spreadDay, growth under 2 %) or when money runs short
                                  it lifts the measure that costs the economy most; buys capacity
                                  above 50 % load, research whenever it keeps a reserve (3 days of
                                  expense, at least 300), recovery after day 60 under 50 % load;
                                  sells spare adm (above 600) for money and buys adm with spare
                                  money when a wanted measure lacks only adm
                        lockdown  switches every decision on as soon as it can pay it, buys research
                                  when it can, capacity above 50 %, adm with money for decisions
                        economy   never switches a decision on; buys capacity above 60 %, research
                                  with a reserve, recovery above 50 %; exchanges idle adm for money
                        random    each day, with a chance of 3 in 10, takes an action drawn among
                                  those the screens allow, and again with the same chance; answers
                                  with a random answer it can pay
                      sensible, lockdown and economy answer with the answer whose effect helps
                      most for its cost
  --seed N            seed of the random source
  --max-days N        days played before the game stops as unfinished (default 1000)
  --no-game-over      plays on past a crash or a completed research (the game manager's debug
                      switch), so that the game lasts --max-days days
  --no-research       the player never buys a research step, so the game is not won
  --save-to PATH      a new preference store file that receives the game as the game stores it
                      (the saved game, its version, the difficulty): the window continues it with
                      'outbreak --prefs PATH'; the file must not exist yet
  --data DIR          data assets folder

Exit code 0 when the game was played, 1 when it could not start (unknown country, missing data),
2 for a usage error.)";

int Run(const platform::CommandLine& cmd)
{
    const std::string name = "autoplay";
    tool::AutoplayOptions options;
    auto country = cmd.Value("--country");
    auto difficulty = cmd.Value("--difficulty");
    auto strategy = cmd.Value("--strategy");
    auto seed = cmd.Value("--seed");
    if (!country || !difficulty || !strategy || !seed)
        return tool::Fail(name, tool::kExitUsage,
                          "--country, --difficulty, --strategy and --seed are required");
    options.country = *country;
    auto parsedDifficulty = tool::ParseDifficulty(*difficulty);
    if (!parsedDifficulty)
        return tool::Fail(name, tool::kExitUsage, "unknown difficulty '" + *difficulty + "'");
    options.difficulty = *parsedDifficulty;
    auto parsedStrategy = tool::ParseStrategy(*strategy);
    if (!parsedStrategy)
        return tool::Fail(name, tool::kExitUsage, "unknown strategy '" + *strategy + "'");
    options.strategy = *parsedStrategy;
    char* end = nullptr;
    options.seed = std::strtoull(seed->c_str(), &end, 10);
    if (seed->empty() || *end != '\0' || (*seed)[0] == '-')
        return tool::Fail(name, tool::kExitUsage, "--seed needs a whole number");
    if (auto maxDays = cmd.Value("--max-days"))
    {
        options.maxDays = std::atoi(maxDays->c_str());
        if (options.maxDays <= 0)
            return tool::Fail(name, tool::kExitUsage, "--max-days needs a positive number");
    }
    options.noGameOver = cmd.Has("--no-game-over");
    options.noResearch = cmd.Has("--no-research");
    if (auto saveTo = cmd.Value("--save-to"))
    {
        std::error_code ec;
        if (saveTo->empty() || std::filesystem::exists(*saveTo, ec))
            return tool::Fail(name, tool::kExitUsage,
                              "--save-to needs the path of a file that does not exist yet");
        options.saveTo = *saveTo;
    }
    // The player info system's operation lines are warnings; a game writes hundreds of them.
    if (!cmd.Has("--verbose"))
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    std::string error;
    auto result = tool::PlayAutoplayGame(options, error);
    if (!result)
        return tool::Fail(name, tool::kExitBadInput, error);
    std::printf("%s\n", tool::AutoplayResultJson(*result).c_str());
    return tool::kExitOk;
}

tool::ToolCommandRegistration registration({"autoplay", "play one whole game headless with a scripted player",
                                            kHelp, Run});

} // namespace
