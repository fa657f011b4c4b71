// "outbreak-tool autoplay": plays one whole game headless with a scripted player and prints its
// outcome as one JSON line.
#include "AutoplayGame.h"
#include "ToolCommand.h"

#include "platform/Log.h"

#include <cstdio>
#include <filesystem>
#include <limits>

namespace
{

// The figures in the strategy descriptions, such as 80 % or five weeks, are plain text and not
// taken from the code that plays. A change to a strategy's rules has to be carried over here by
// hand.
platform::OptionTable Table()
{
    using platform::OptionKind;
    platform::OptionTable t;
    t.name = "autoplay";
    t.summary = "play one whole game headless with a scripted player";
    // The four options outside the brackets are the required ones. Run checks that they are
    // present, so a change to which are required has to be made in both places.
    t.synopsis = "--country ID --difficulty NAME --strategy NAME --seed N [--max-days N] [--no-game-over]\n"
                 "[--no-research] [--save-to PATH] [--trace] [--check-breakdown]";
    // The pieces are joined into one string with no separator, so each output line needs its own
    // "\n", and the indentation inside the quotes is what the user sees.
    t.description =
        "Plays one game headless through the real objects of the game scene (world case table, backend on a\n"
        "memory store, player info system, decision and economical controllers, day clock stepped with\n"
        "quarter-second frames at speed 4, event manager, game over manager). The scripted player acts only\n"
        "through the operations the screens use; an answer paid with an advertisement counts as watched.\n"
        "Prints one JSON line: country, difficulty, strategy, seed, outcome (the game over reason or "
        "\"none\"),\n"
        "day (the epidemic day reached), gameDays (days played), score, money, adm, research, totalCases,\n"
        "deaths, recoveries, peakCriticalRatio (critical cases / effective capacity), eventsShown,\n"
        "eventsAnswered, decisionsSwitched, decisionsUsed (the decisions switched on at least once),\n"
        "answerCosts and answerEffects (the cost and effect types of the chosen answers, each once),\n"
        "firstResearchDay (the epidemic day of the first research step, or null), answersChosen (every\n"
        "answer given, \"eventId:index\", in order), answerDays (the epidemic day of each) and eventKinds\n"
        "(the events shown: GOOD, BAD, TROLL). The same seed gives the same game, byte for byte.\n"
        "\n"
        "Strategies of the scripted player:\n"
        "    passive   never acts; answers each event with its first answer it can pay\n"
        "    sensible  a careful first-time player: projects the hospital load a week\n"
        "              ahead at today's trend; above 80 % it switches on the measure\n"
        "              that does most against the cases for its adm, money and a\n"
        "              month of lost income (one a day; two, and dearer than the\n"
        "              income leaves, above 110 %); below 35 % and falling it lifts\n"
        "              the measure that gives least for its cost, and when the money\n"
        "              lasts under ten days the dearest; buys capacity above 70 %,\n"
        "              research whenever it keeps a reserve (3 days of expense, at\n"
        "              least 300), recovery levels with idle money before research\n"
        "              opens; sells the adm that its two next measures would not need\n"
        "              while the load stays low, and never buys adm back once it sold\n"
        "    expert    looks ahead: tries every action the screens allow, waiting and\n"
        "              each answer of an event on copies of the game without events,\n"
        "              plays each copy five weeks on with the sensible rules and keeps\n"
        "              the choice whose copy ends best (won, then research, money and\n"
        "              adm, less the risk of a high load; lost copies last)\n"
        "    lockdown  switches every decision on as soon as it can pay it, buys research\n"
        "              when it can, capacity above 50 %, adm with money for decisions\n"
        "    economy   never switches a decision on; buys capacity above 60 %, research\n"
        "              with a reserve, recovery above 50 %; exchanges idle adm for money\n"
        "    random    each day, with a chance of 3 in 10, takes an action drawn among\n"
        "              those the screens allow, and again with the same chance; answers\n"
        "              with a random answer it can pay\n"
        "  sensible, lockdown and economy answer with the answer whose effect helps\n"
        "  most for its cost\n"
        "\n"
        "With --check-breakdown the result also holds breakdownDays (the game days checked) and\n"
        "breakdownFailures: for every day of the game, the breakdown of its new cases, critical cases,\n"
        "money and adm (the screen's \"why today changed\") is computed and its terms, added in order,\n"
        "must give the day's recorded figures exactly; each failure is described on stderr.\n"
        "\n"
        "Exit code 0 when the game was played, 1 when it could not start (unknown country, missing data),\n"
        "2 for a usage error.\n";
    // Each entry gives the name, the kind, the placeholder and the help text; --max-days also
    // gives its smallest and largest value. The kinds matter to Run, which reads --seed as an
    // unsigned number and --max-days as an integer. The upper limit is the largest int32_t because
    // Run narrows the value to int.
    t.options = {
        {"--country", OptionKind::Text, "ID",
         "a country of the roster (Data/CountryRoster, else every\n"
         "Data/CountryData asset)"},
        {"--difficulty", OptionKind::Text, "NAME", "EASY, MEDIUM, HARD, INSANE or DOOMSDAY"},
        {"--strategy", OptionKind::Text, "NAME",
         "passive, sensible, expert, lockdown, economy or random\n(see above)"},
        {"--seed", OptionKind::Unsigned, "N", "seed of the random source"},
        {"--max-days", OptionKind::Integer, "N",
         "days played before the game stops as unfinished (default 1000)", 1,
         std::numeric_limits<int32_t>::max()},
        {"--no-game-over", OptionKind::Flag, "",
         "plays on past a crash or a completed research (the game manager's\n"
         "debug switch), so that the game lasts --max-days days"},
        {"--no-research", OptionKind::Flag, "",
         "the player never buys a research step, so the game is not won"},
        {"--save-to", OptionKind::Path, "PATH",
         "a new preference store file that receives the game as the game stores it\n"
         "(the saved game, its version, the difficulty), for 'outbreak --prefs PATH';\n"
         "the file must not exist yet"},
        {"--trace", OptionKind::Flag, "",
         "also print one line a day to the standard error: day, load, money,\n"
         "adm, research, the measures that are on, the actions and answers"},
        {"--check-breakdown", OptionKind::Flag, "", "check every day's breakdown of its figures (see above)"},
    };
    return t;
}

// Fills the options from the command line, plays the game in one call and prints the result. The
// usage checks come before the game starts, so a mistyped name costs no playing time. This
// function writes only the JSON line to stdout, which lets a script read it directly.
int Run(const platform::CommandLine& cmd)
{
    const std::string name = "autoplay";
    tool::AutoplayOptions options;
    auto country = cmd.Value("--country");
    auto difficulty = cmd.Value("--difficulty");
    auto strategy = cmd.Value("--strategy");
    auto seed = cmd.Value("--seed");
    // One message names all four, whichever is missing. The check must stay ahead of the code
    // below, which dereferences these values without testing them again.
    if (!country || !difficulty || !strategy || !seed)
        return tool::Fail(name, tool::kExitUsage,
                          "--country, --difficulty, --strategy and --seed are required");
    // The country is passed on as typed. An unknown one is found only when the game is set up and
    // ends with exit code 1, while an unknown difficulty or strategy is refused here as a usage
    // error with code 2.
    options.country = *country;
    // The parser gives an empty optional for a name it does not know, so the value is taken only
    // after the test. The message repeats what the user typed.
    auto parsedDifficulty = tool::ParseDifficulty(*difficulty);
    if (!parsedDifficulty)
        return tool::Fail(name, tool::kExitUsage, "unknown difficulty '" + *difficulty + "'");
    options.difficulty = *parsedDifficulty;
    auto parsedStrategy = tool::ParseStrategy(*strategy);
    if (!parsedStrategy)
        return tool::Fail(name, tool::kExitUsage, "unknown strategy '" + *strategy + "'");
    options.strategy = *parsedStrategy;
    // `seed` held the text and served only to show that the option is there; the number is read
    // separately. The dereference relies on that earlier test and on the option being declared as
    // Unsigned in Table().
    options.seed = *cmd.Unsigned("--seed");
    // When the option is absent, `maxDays` keeps the value that AutoplayOptions starts with. The
    // default of 1000 named in the help text is not set here, so the two have to be kept in step.
    if (auto maxDays = cmd.Integer("--max-days"))
        options.maxDays = static_cast<int>(*maxDays);
    options.noGameOver = cmd.Has("--no-game-over");
    options.noResearch = cmd.Has("--no-research");
    // Tested before the game is played, so that a path already in use is refused at once and not
    // after a whole game. An empty path is refused as well. The error code overload keeps a path
    // that cannot be examined from throwing here.
    if (auto saveTo = cmd.Value("--save-to"))
    {
        std::error_code ec;
        if (saveTo->empty() || std::filesystem::exists(*saveTo, ec))
            return tool::Fail(name, tool::kExitUsage,
                              "--save-to needs the path of a file that does not exist yet");
        options.saveTo = *saveTo;
    }
    options.trace = cmd.Has("--trace");
    options.checkBreakdown = cmd.Has("--check-breakdown");
    // The player info system's operation lines are warnings; a game writes hundreds of them.
    if (!cmd.Has("--verbose"))
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    // Read only when no result comes back; it then holds the reason that is shown to the user.
    std::string error;
    // The whole game runs inside this call. The log level is set beforehand so that it already
    // applies to the first day.
    auto result = tool::PlayAutoplayGame(options, error);
    if (!result)
        return tool::Fail(name, tool::kExitBadInput, error);
    // The JSON goes through "%s" and not in as the format itself, since a percent sign in it would
    // otherwise be taken as a conversion.
    std::printf("%s\n", tool::AutoplayResultJson(*result).c_str());
    // A game that was played counts as success whatever its outcome. A caller that wants to know
    // whether it was won or lost must read "outcome" in the JSON.
    return tool::kExitOk;
}

// Only the table and the function are given; the third value, which the achievements command sets
// to true, keeps its default.
tool::ToolCommandRegistration registration({Table(), Run});

} // namespace
