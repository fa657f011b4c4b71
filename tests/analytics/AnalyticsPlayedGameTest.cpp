// A played game leaves a readable analytics file beside the log, and the tool's summary reads it: the game
// binary plays a short scripted game (offscreen), then `outbreak-tool analytics summary` counts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Runs the real game binary on a script and then the tool on the file it left, which checks the
// analytics path across two processes. Both get the same temporary XDG_DATA_HOME, and that is how
// the tool finds the file without a path. Their output goes to text files in that directory, which
// ReadAll loads whole for the checks and failure messages; one that cannot be opened reads as an
// empty string.
std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AnalyticsPlayedGame, TheFileIsWrittenAndTheSummaryCountsIt)
{
    auto dir = std::filesystem::temp_directory_path() / ("outbreak-played-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string script = std::string(OUTBREAK_TEST_DIR) + "/analytics/fixtures/played-game.script";
    // The variables in front hold for this one process. The offscreen and dummy drivers do without
    // a display and sound, and the fixed seed, the script and a preference file of its own keep
    // earlier runs from influencing the game.
    std::string game =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME='" +
        dir.string() + "' '" + OUTBREAK_GAME_PATH + "' --software --dev --seed 1 --scene GameScene " +
        "--new-game TUR --prefs '" + (dir / "prefs.sqlite3").string() + "' --script '" + script +
        "' --screenshots '" + dir.string() + "' > '" + (dir / "game.txt").string() + "' 2>&1";
    int rc = std::system(game.c_str());
    // system returns a wait status, and WEXITSTATUS has a meaning just when WIFEXITED holds, hence
    // the order of the checks.
    ASSERT_TRUE(WIFEXITED(rc));
    ASSERT_EQ(WEXITSTATUS(rc), 0) << ReadAll(dir / "game.txt");

    auto file = dir / "outbreak-governor" / "analytics.jsonl";
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_TRUE(std::filesystem::exists(dir / "outbreak-governor" / "outbreak.log")); // beside the log

    std::string tool = "XDG_DATA_HOME='" + dir.string() + "' '" + OUTBREAK_TOOL_PATH +
                       "' analytics summary > '" + (dir / "summary.txt").string() + "' 2> '" +
                       (dir / "errors.txt").string() + "'";
    rc = std::system(tool.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 0) << ReadAll(dir / "errors.txt");
    std::string summary = ReadAll(dir / "summary.txt");
    EXPECT_NE(summary.find("1 users, 0 unreadable"), std::string::npos) << summary;
    // The space at the end of "ExchangeResources " matters: without it the ExchangeResourcesDay
    // row would satisfy the search too.
    for (const char* row :
         {"StartNewGame_Difficulties", "AdmDecisions", "ExchangeResources ", "HealthcareCapacityUpgradeDay",
          "GameWin_Difficulties", "GameOverType", "Management_Play_x4", "Management_Pause"})
        EXPECT_NE(summary.find(row), std::string::npos) << row << "\n" << summary;
    // The per-day table: the decision, the exchange and the upgrade on day 1.
    auto perDay = summary.find("Per day");
    ASSERT_NE(perDay, std::string::npos);
    // The names ending in Day also occur in the counts further up, so the search is limited to the
    // text from the heading on.
    std::string table = summary.substr(perDay);
    for (const char* row : {"AdmDecisionsDay", "ExchangeResourcesDay", "HealthcareCapacityUpgradeDay"})
        EXPECT_NE(table.find(row), std::string::npos) << row << "\n" << table;
    EXPECT_TRUE(ReadAll(dir / "errors.txt").empty());

    // A file that is not there is bad input.
    std::string missing = "'" + std::string(OUTBREAK_TOOL_PATH) + "' analytics summary '" +
                          (dir / "none").string() + "' > /dev/null 2>&1";
    rc = std::system(missing.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    // A failed ASSERT returns before this line, which leaves the directory and its logs behind for
    // a look.
    std::filesystem::remove_all(dir);
}

} // namespace
