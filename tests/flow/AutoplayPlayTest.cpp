// Play tests of "outbreak-tool autoplay" and "balance" on a small data set: a seeded game runs to
// its end and gives the same bytes twice; the balance matrix counts every game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace
{

// RunTool uses this small data set unless a test passes its own data directory, as the tests on
// the shipped content do.
const std::string kData = std::string(OUTBREAK_TEST_DIR) + "/flow/data";

// The tool's standard output and exit status.
std::pair<std::string, int> RunTool(const std::string& arguments, const std::string& data = kData)
{
    // The shell splits the command at spaces, which is how one string carries several options. The
    // tool's error output is dropped, so the text read back is its standard output alone and can
    // be parsed as JSON.
    std::string command =
        std::string(OUTBREAK_TOOL_PATH) + " " + arguments + " --data " + data + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    // The failure value -1 cannot be mistaken for an exit status, which lies between 0 and 255.
    if (!pipe)
        return {"", -1};
    std::string out;
    char buffer[4096];
    size_t n;
    // Reading goes on until the tool closes its output, so long reports arrive whole. The last
    // block may be short, so exactly n bytes are appended and no terminator is needed.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    // pclose waits for the command and returns a wait status, not the exit code. The code may be
    // taken out only after a normal exit; an end by signal gives -1.
    int status = pclose(pipe);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(AutoplayPlayTest, ASeededGameRunsToItsEndTheSameWayTwice)
{
    // No --max-days is given, so the run has to reach one of the game's own outcomes checked
    // below.
    const std::string args = "autoplay --country AAA --difficulty MEDIUM --strategy sensible --seed 7";
    auto [first, firstStatus] = RunTool(args);
    auto [second, secondStatus] = RunTool(args);
    ASSERT_EQ(firstStatus, 0) << first;
    ASSERT_EQ(secondStatus, 0);
    EXPECT_EQ(first, second) << "the same seed gives the same game, byte for byte";
    // Parsing throws on text that is not JSON, so the exit status is asserted first to give a
    // clearer failure.
    auto j = nlohmann::json::parse(first);
    EXPECT_EQ(j["country"], "AAA");
    EXPECT_EQ(j["difficulty"], "MEDIUM");
    EXPECT_EQ(j["strategy"], "sensible");
    EXPECT_EQ(j["seed"], 7);
    const std::string outcome = j["outcome"];
    EXPECT_TRUE(outcome == "HealthSystemCrashed" || outcome == "EconomicalSystemCrashed" ||
                outcome == "VaccineResearchCompleted")
        << "the game ended: " << first;
    EXPECT_GT(j["gameDays"].get<int>(), 0);
    // Only a completed vaccine gives a score. After a crash it must be exactly zero, so no
    // tolerance is needed.
    if (outcome == "VaccineResearchCompleted")
        EXPECT_NE(j["score"].get<double>(), 0.0);
    else
        EXPECT_EQ(j["score"].get<double>(), 0.0);
}

TEST(AutoplayPlayTest, EveryStrategyPlaysAndBadInputIsRefused)
{
    for (const char* strategy : {"passive", "lockdown", "economy", "random"})
    {
        auto [out, status] = RunTool(
            std::string("autoplay --country BBB --difficulty EASY --seed 3 --max-days 200 --strategy ") +
            strategy);
        ASSERT_EQ(status, 0) << strategy;
        auto j = nlohmann::json::parse(out);
        EXPECT_EQ(j["strategy"], strategy);
        // The day limit is an upper bound: a game may end earlier by itself.
        EXPECT_LE(j["gameDays"].get<int>(), 200);
    }
    // The exit status tells two kinds of refusal apart. A country that the data does not hold
    // gives 1; an unknown difficulty, an unknown strategy or a missing seed gives 2.
    EXPECT_EQ(RunTool("autoplay --country NOPE --difficulty EASY --strategy passive --seed 1").second, 1);
    EXPECT_EQ(RunTool("autoplay --country AAA --difficulty SILLY --strategy passive --seed 1").second, 2);
    EXPECT_EQ(RunTool("autoplay --country AAA --difficulty EASY --strategy clever --seed 1").second, 2);
    EXPECT_EQ(RunTool("autoplay --country AAA --difficulty EASY --strategy passive").second, 2);
}

TEST(AutoplayPlayTest, BalanceCountsEveryGameOfTheMatrix)
{
    // The matrix has 2 countries x 2 difficulties x 2 strategies x 2 seeds = 16 games. Each of the
    // 4 difficulty and strategy rows therefore holds 2 countries x 2 seeds = 4 games.
    auto [out, status] = RunTool("balance --json --seeds 2 --countries AAA,CCC --difficulties EASY,HARD "
                                 "--strategies passive,sensible --max-days 300 --jobs 2");
    ASSERT_EQ(status, 0) << out;
    auto j = nlohmann::json::parse(out);
    ASSERT_EQ(j["byDifficultyAndStrategy"].size(), 4u);
    for (auto& row : j["byDifficultyAndStrategy"])
    {
        EXPECT_EQ(row["games"], 4) << row.dump();
        // The outcome counts must add up to the row's games, so a game stopped by the day limit
        // has to be counted under some outcome too.
        int outcomes = 0;
        for (auto& [name, count] : row["outcomes"].items())
            outcomes += count.get<int>();
        EXPECT_EQ(outcomes, 4);
    }
    // The country table covers one strategy only: 2 difficulties x 2 seeds = 4 games per country.
    // Counting both strategies would give 8.
    EXPECT_EQ(j["countryStrategy"], "sensible");
    ASSERT_EQ(j["byCountry"].size(), 2u);
    EXPECT_EQ(j["byCountry"][0]["games"], 4);
}

TEST(AutoplayPlayTest, BalanceReportsGamesThatCouldNotBePlayed)
{
    // One country is known and one is not, with a single game planned for each. The report must
    // still be printed as JSON although the run ends with status 1.
    auto [out, status] = RunTool("balance --json --seeds 1 --countries AAA,NOPE --difficulties EASY "
                                 "--strategies passive --jobs 2");
    EXPECT_EQ(status, 1) << "a game that could not start fails the run";
    auto j = nlohmann::json::parse(out);
    ASSERT_EQ(j["byCountry"].size(), 2u);
    EXPECT_EQ(j["byCountry"][0]["games"], 1);
    // The unplayable country keeps its row with zero games instead of vanishing from the table.
    EXPECT_EQ(j["byCountry"][1]["games"], 0);
    EXPECT_EQ(RunTool("balance --seeds 0").second, 2);
    // One unknown name refuses the whole list, even next to a valid one.
    EXPECT_EQ(RunTool("balance --strategies passive,clever").second, 2);
}

TEST(AutoplayPlayTest, PlaysOnTheShippedContent)
{
    auto [out, status] =
        RunTool("autoplay --country TUR --difficulty EASY --strategy sensible --seed 1 --max-days 30",
                OUTBREAK_SOURCE_DATA_DIR);
    ASSERT_EQ(status, 0);
    auto j = nlohmann::json::parse(out);
    EXPECT_EQ(j["country"], "TUR");
    EXPECT_GT(j["gameDays"].get<int>(), 0);
    EXPECT_LE(j["gameDays"].get<int>(), 30);
}

TEST(AutoplayPlayTest, EachGameTellsItsFirstResearchDayItsAnswersAndTheKindsOfItsEvents)
{
    auto [out, status] = RunTool("autoplay --country AAA --difficulty EASY --strategy sensible --seed 5");
    ASSERT_EQ(status, 0) << out;
    auto j = nlohmann::json::parse(out);
    // The key has to be there even when no research was bought; its value is then null.
    ASSERT_TRUE(j.contains("firstResearchDay"));
    ASSERT_TRUE(j["answersChosen"].is_array());
    EXPECT_EQ(j["answersChosen"].size(), j["eventsAnswered"].get<size_t>());
    for (const auto& answer : j["answersChosen"])
    {
        const std::string text = answer;
        ASSERT_NE(text.rfind(':'), std::string::npos) << text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(text.rfind("fl_", 0), 0u) << text << ": an event of the data";
    }
    const auto& kinds = j["eventKinds"];
    // Because kinds is const, all three keys must exist even for a count of zero: a const JSON
    // object cannot add a missing key on access.
    EXPECT_EQ(kinds["GOOD"].get<int>() + kinds["BAD"].get<int>() + kinds["TROLL"].get<int>(),
              j["eventsShown"].get<int>());
}

// The research button waits for day 90 on the screens, and so does the autoplay: whatever the
// player and the seed, the first research step is bought on day 90 or later (or never).
TEST(AutoplayPlayTest, NoResearchIsBoughtBeforeDayNinety)
{
    // Counts the games that bought research, so the test cannot pass merely because all nine games
    // skipped it.
    int bought = 0;
    for (const char* strategy : {"sensible", "economy", "random"})
        for (int seed = 1; seed <= 3; ++seed)
        {
            auto [out, status] = RunTool(std::string("autoplay --country TUR --difficulty EASY --seed ") +
                                             std::to_string(seed) + " --strategy " + strategy,
                                         OUTBREAK_SOURCE_DATA_DIR);
            ASSERT_EQ(status, 0) << strategy << " " << seed;
            auto j = nlohmann::json::parse(out);
            // Null means that research was never bought, which is allowed; reading it as an int
            // would throw.
            if (j["firstResearchDay"].is_null())
                continue;
            ++bought;
            EXPECT_GE(j["firstResearchDay"].get<int>(), 90) << strategy << " seed " << seed;
        }
    EXPECT_GT(bought, 0) << "some player buys research, so the gate is seen";
}

} // namespace

namespace
{

// For every day of a year of play on the shipped content, the breakdown of each figure (new cases,
// critical cases, money, adm) adds up to the day's recorded figures exactly.
TEST(AutoplayPlayTest, EveryDaysBreakdownOfAYearAddsUpToTheRecord)
{
    for (const char* args : {"--country TUR --difficulty EASY --strategy sensible --seed 1",
                             "--country DEU --difficulty HARD --strategy random --seed 5"})
    {
        // With --no-game-over the run is expected to fill all 365 days, which is why gameDays is
        // compared exactly below.
        auto [out, status] =
            RunTool(std::string("autoplay ") + args + " --max-days 365 --no-game-over --check-breakdown",
                    OUTBREAK_SOURCE_DATA_DIR);
        ASSERT_EQ(status, 0) << args;
        auto j = nlohmann::json::parse(out);
        EXPECT_EQ(j["gameDays"], 365) << args;
        // Zero failures would also be reported if nothing had been checked, so the number of
        // checked days is tested as well.
        EXPECT_EQ(j["breakdownDays"], 365) << args;
        EXPECT_EQ(j["breakdownFailures"], 0) << args;
        EXPECT_GT(j["eventsAnswered"].get<int>(), 0) << "the year holds answers: " << args;
        EXPECT_GT(j["decisionsSwitched"].get<int>(), 0) << args;
    }
}

} // namespace
