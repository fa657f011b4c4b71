// A crash of the running game between two autosaves (kill -9 of a process that plays on the real
// backend and the SQLite store) loses at most the days since the last autosave whose write was
// finished, and the stored game always reads whole. Several rounds, each going on from what the
// round before left in the store.
#include "state/play/GameSceneFixture.h"

#include "platform/Engine.h"
#include "state/DebugLogging.h"
#include "state/GameOptions.h"
#include "state/SaveFormat.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using namespace game;

namespace
{

class AutosaveCrashTest : public testing_support::GameSceneFixture
{
protected:
    static constexpr int32_t kEvery = 3;

    // The child: the game going on from the store, reporting each day it reaches on `out`.
    [[noreturn]] void Play(const std::filesystem::path& file, int out)
    {
        Log::SetStderr(false);
        SetDebugLoggingSource([] { return false; });
        PreferenceStore::SetCurrent(std::make_unique<SqlitePreferenceStore>(file));
        SceneManager::RegisterScene("Boot", [](Scene& s)
                                    { s.CreateObject("Options")->AddComponent<GameOptionsManager>(); });
        SceneManager::LoadSceneNow("Boot");
        Step(1);
        SceneManager::LoadSceneNow("GameScene");
        Listen();
        if (!StepUntil([&] { return !events.empty() && economy->countrySettings; }, 600))
            _exit(3);
        if (!system->IsLoaded())
        {
            auto task = system->CreateNewPlayerInfo("AAA");
            if (!StepUntil([&] { return task.IsDone(); }, 100) || !system->IsLoaded())
                _exit(4);
        }
        for (;;)
        {
            auto task = system->GoNextDay();
            if (!StepUntil([&] { return task.IsDone(); }, 100) || !task.IsCompleted())
                _exit(5);
            int32_t day = Record().economicalInfoHistory.back().days;
            if (::write(out, &day, sizeof day) != sizeof day)
                _exit(6);
            // Days come seconds apart in the game; 60 ms still leaves the writer time to finish an
            // autosave before the next one, as in the game, on a machine busy with a parallel
            // sanitizer test run.
            usleep(60000);
        }
    }
};

TEST_F(AutosaveCrashTest, AKilledGameLosesAtMostTheDaysSinceTheLastAutosave)
{
    int rounds = 8;
    if (const char* env = std::getenv("OUTBREAK_CRASH_ROUNDS"))
        rounds = std::max(1, std::atoi(env) / 10);
    auto dir =
        std::filesystem::temp_directory_path() / ("outbreak-autosave-crash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto file = dir / "prefs.sqlite3";
    {
        SqlitePreferenceStore store(file);
        GameOptions options;
        options.autosaveDays = kEvery;
        store.SetString(GameOptions::kPreferenceKey, options.ToJson());
        store.SetInt("difficulty", 0);
    }
    std::mt19937 random(20261231);
    int32_t stored = -1;
    int sinceLastOne = 0;
    int notStarted = 0;
    for (int round = 0; round < rounds; ++round)
    {
        SCOPED_TRACE(round);
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(pipeEnds[0]);
            Play(file, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(500, 1500)(random)) * 1000);
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself: " << WEXITSTATUS(status);
        int32_t reached = -1;
        int32_t day = 0;
        while (::read(pipeEnds[0], &day, sizeof day) == sizeof day)
            reached = day;
        ::close(pipeEnds[0]);
        if (reached < 0)
        {
            ++notStarted; // killed while still loading (a busy machine): nothing to compare
            continue;
        }
        ASSERT_GT(reached, stored) << "the game went on from the stored day";

        SqlitePreferenceStore store(file);
        auto game = ReadStoredGame(store.GetString("USERDATA"));
        ASSERT_EQ(game.kind, game::StoredGame::Kind::Game) << "the stored game reads whole: " << game.error;
        int32_t now = game.record->economicalInfoHistory.back().days;
        EXPECT_LE(now, reached);
        EXPECT_EQ(now % kEvery, 0) << "only autosaves were written";
        // The autosave of the last multiple of kEvery may still have been on its way to the disk.
        EXPECT_LE(reached - now, reached % kEvery + kEvery) << "reached " << reached << ", stored " << now;
        sinceLastOne += reached - now <= reached % kEvery ? 1 : 0;
        stored = now;
    }
    EXPECT_LT(notStarted, rounds) << "no round got as far as a day";
    std::printf("autosave crash test: %d rounds, %d lost only the days since the last autosave, the others "
                "also the autosave that was being written; last stored day %d\n",
                rounds, sinceLastOne, stored);
    std::filesystem::remove_all(dir);
}

} // namespace
