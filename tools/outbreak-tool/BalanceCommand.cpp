// "outbreak-tool balance": runs the autoplay matrix in parallel processes and prints win rates,
// median days, median scores and outcomes per difficulty and strategy, and per country.
#include "BalanceSummary.h"
#include "ToolCommand.h"

#include "platform/Resources.h"
#include "sim/DataAssets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace
{

// Empty words are dropped, so "EASY,,HARD," gives EASY and HARD, and a text of nothing but commas
// gives an empty list, which Run refuses. Words are not trimmed: a space after a comma stays part
// of the word.
std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string word;
    while (std::getline(in, word, ','))
        if (!word.empty())
            out.push_back(word);
    return out;
}

// The games must run in the same executable as this process, so its path is read from the kernel's
// link. If the link cannot be read, the bare name has no slash and the shell looks it up on PATH.
std::string SelfPath()
{
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("outbreak-tool") : path.string();
}

// Makes the word one literal argument for the shell. A single quote cannot stand inside single
// quotes, so it is written as close, escaped quote, reopen: it's becomes 'it'\''s'.
std::string Quote(const std::string& word)
{
    std::string out = "'";
    for (char c : word)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs one game in a child process; the JSON line it printed, or none.
std::optional<std::string> RunGame(const std::string& self, const tool::BalanceJob& job,
                                   const std::string& extra)
{
    // extra goes in as it is, so the caller must quote its values and start it with a space. The
    // child's stderr is dropped; Run prints its own message for a failed game.
    std::string command = Quote(self) + " autoplay --country " + Quote(job.country) + " --difficulty " +
                          Quote(job.difficulty) + " --strategy " + Quote(job.strategy) + " --seed " +
                          std::to_string(job.seed) + extra + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string output;
    char buffer[4096];
    size_t n;
    // The pipe is read to its end before pclose, because the output may be longer than one buffer
    // and a child blocked on a full pipe could not finish.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    int status = pclose(pipe);
    // This is a wait status, not a plain exit code: non-zero covers an error exit, death by a
    // signal and a program the shell could not start. Output already read is then thrown away.
    if (status != 0)
        return std::nullopt;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

platform::OptionTable Table()
{
    using platform::OptionKind;
    // Run narrows these values to int, so the table must not let larger ones through.
    constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
    platform::OptionTable t;
    t.name = "balance";
    t.summary = "play the autoplay matrix and print win rates and outcomes";
    t.synopsis = "[--seeds N] [--countries featured|all|ID,ID] [--difficulties NAME,...]\n"
                 "    [--strategies NAME,...] [--country-strategy NAME] [--max-days N] [--jobs N] [--json]";
    t.description =
        "Plays the matrix of countries x difficulties x strategies x seeds with 'outbreak-tool autoplay', "
        "each\n"
        "game in its own process, and prints per difficulty and strategy: games, win rate, median day "
        "reached,\n"
        "median score of the won games and the outcomes; then per country for one strategy.\n"
        "\n"
        "Exit code 0 when every game ran, 1 when a game failed or the input is bad, 2 for a usage error.\n";
    t.options = {
        {"--seeds", OptionKind::Integer, "N", "seeds 1..N for every cell (default 5)", 1, kIntMax},
        {"--countries", OptionKind::Text, "LIST",
         "featured (the roster of the game scene, default), all (every country asset)\n"
         "or country ids separated by commas"},
        {"--difficulties", OptionKind::Text, "LIST", "EASY,MEDIUM,HARD,INSANE,DOOMSDAY (default: all five)"},
        {"--strategies", OptionKind::Text, "LIST",
         "passive,sensible,lockdown,economy,random,expert (default: all six)"},
        {"--country-strategy", OptionKind::Text, "S",
         "strategy of the per-country table (default: sensible when played, else the first)"},
        {"--max-days", OptionKind::Integer, "N", "passed to every game (default: the autoplay default)", 1,
         kIntMax},
        {"--jobs", OptionKind::Integer, "N", "games run at the same time (default: the number of cores)", 1,
         4096},
        {"--json", OptionKind::Flag, "", "one JSON object instead of the tables"},
    };
    return t;
}

// Checks the choices first, then plays the matrix on worker threads and summarises what came back.
// A failed game does not stop the others; the summary is still printed and only the exit code
// tells of it.
int Run(const platform::CommandLine& cmd)
{
    const std::string name = "balance";
    const int seeds = static_cast<int>(cmd.Integer("--seeds").value_or(5));
    auto difficulties = SplitList(cmd.Value("--difficulties").value_or("EASY,MEDIUM,HARD,INSANE,DOOMSDAY"));
    auto strategies =
        SplitList(cmd.Value("--strategies").value_or("passive,sensible,lockdown,economy,random,expert"));
    for (auto& d : difficulties)
        if (!tool::IsDifficultyName(d))
            return tool::Fail(name, tool::kExitUsage, "unknown difficulty '" + d + "'");
    for (auto& s : strategies)
        if (!tool::IsStrategyName(s))
            return tool::Fail(name, tool::kExitUsage, "unknown strategy '" + s + "'");
    if (difficulties.empty() || strategies.empty())
        return tool::Fail(name, tool::kExitUsage, "no difficulty or no strategy to play");

    // Only these two exact words are special; any other text is read as a list of ids.
    std::string countryChoice = cmd.Value("--countries").value_or("featured");
    std::vector<std::string> countries;
    if (countryChoice == "featured")
        countries = tool::FeaturedCountries();
    else if (countryChoice == "all")
        countries = tool::AllCountries();
    else
        countries = SplitList(countryChoice);
    if (countries.empty())
        return tool::Fail(name, tool::kExitBadInput, "no country to play (is the data folder right?)");

    // With --strategies expert,random the per-country table shows expert. Taking strategies[0]
    // relies on the check above that the list is not empty. An empty option value counts as not
    // given.
    std::string countryStrategy = cmd.Value("--country-strategy").value_or("");
    if (countryStrategy.empty())
        countryStrategy = std::find(strategies.begin(), strategies.end(), "sensible") != strategies.end()
                              ? "sensible"
                              : strategies[0];

    // hardware_concurrency may return 0 when the number is not known; one worker is the least that
    // makes progress.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (auto v = cmd.Integer("--jobs"))
        jobs = static_cast<int>(*v);

    std::string extra;
    if (auto v = cmd.Value("--max-days"))
        extra += " --max-days " + Quote(*v);
    // The children get this process's data folder, so that they play with the same data from which
    // the country list and the answer ids are taken.
    extra += " --data " + Quote(platform::Resources::DataRoot().string());

    // The seed changes fastest and the country slowest. Ten countries with the other defaults make
    // 10 x 5 x 6 x 5 = 1500 games.
    std::vector<tool::BalanceJob> matrix;
    for (auto& c : countries)
        for (auto& d : difficulties)
            for (auto& s : strategies)
                for (int seed = 1; seed <= seeds; ++seed)
                    matrix.push_back({c, d, s, static_cast<uint64_t>(seed)});

    // One slot per job, allocated before the threads start. Workers write to different elements,
    // so no lock is needed, and the results keep the order of the matrix whichever game ends
    // first.
    std::vector<std::optional<tool::GameResult>> results(matrix.size());
    std::atomic<size_t> next{0};
    std::mutex errorLock;
    int failures = 0;
    const std::string self = SelfPath();
    auto worker = [&]
    {
        // The atomic increment hands out an index once, so a long game holds up only its own
        // worker. Each worker takes one index past the end before it stops.
        for (size_t i = next++; i < matrix.size(); i = next++)
        {
            auto line = RunGame(self, matrix[i], extra);
            auto parsed = line ? tool::ParseGameResult(*line) : std::nullopt;
            if (!parsed)
            {
                // Guards the plain counter and keeps the failure reports in step with it.
                std::lock_guard guard(errorLock);
                ++failures;
                std::fprintf(stderr, "outbreak-tool: balance: game %s %s %s seed %llu failed\n",
                             matrix[i].country.c_str(), matrix[i].difficulty.c_str(),
                             matrix[i].strategy.c_str(), static_cast<unsigned long long>(matrix[i].seed));
                continue;
            }
            results[i] = std::move(parsed);
        }
    };
    std::vector<std::thread> threads;
    // Starts no more threads than there are games: 4 games on 8 cores need 4 workers.
    for (int t = 0; t < std::min<int>(jobs, static_cast<int>(matrix.size())); ++t)
        threads.emplace_back(worker);
    // The workers use local variables by reference, and results and failures are read without a
    // lock below, so all of them must have ended here.
    for (auto& t : threads)
        t.join();

    // Failed games are left out altogether, so they lower the number of games in a row and do not
    // count as losses.
    std::vector<tool::GameResult> played;
    for (auto& r : results)
        if (r)
            played.push_back(*r);
    // The ids use the zero-based position of the decision, as in "event07:2". Listing them lets
    // the summary show answers that no game gave; if the event data cannot be loaded, only the
    // answers given are reported.
    std::vector<std::string> answerIds;
    if (auto events = game::LoadGameEventData())
        for (const auto& e : events->events)
            for (size_t i = 0; i < e.decisions.size(); ++i)
                answerIds.push_back(e._id + ":" + std::to_string(i));
    auto summary = tool::Summarise(played, difficulties, strategies, countries, countryStrategy, answerIds);
    // Summarise is not told the number of seeds, so it is filled in here, before the JSON is
    // written.
    summary.seeds = seeds;
    if (cmd.Has("--json"))
        std::printf("%s\n", tool::SummaryJson(summary).c_str());
    else
        std::printf("%s", tool::SummaryTable(summary).c_str());
    return failures == 0 ? tool::kExitOk : tool::kExitBadInput;
}

// The constructor runs during static initialisation. Table uses only constants, so it does not
// depend on globals of other source files being ready.
tool::ToolCommandRegistration registration({Table(), Run});

} // namespace
