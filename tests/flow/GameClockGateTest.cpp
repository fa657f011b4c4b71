// The day clock without a game: held on the country selection (no day step, no error), running once
// a game is loaded; and a game day that goes well writes no log line outside debug mode.
#include "state/play/GameSceneFixture.h"

#include "clock/TimeController.h"
#include "flow/GameManager.h"

using namespace platform;
using namespace game;

namespace
{

class GameClockGateTest : public testing_support::GameSceneFixture
{
protected:
    int dayEnds = 0;

    // The assembly's clock, answered as the time panel answers a day's end.
    void AnswerDayEnds()
    {
        clock->OnDayEnd.Add(
            [this]
            {
                ++dayEnds;
                system->GoNextDay();
            });
    }
};

TEST_F(GameClockGateTest, TheClockStepsNoDayWithoutAGame)
{
    LoadGameScene();
    ASSERT_FALSE(system->IsLoaded());
    AnswerDayEnds();
    LogCapture log;
    Step(60 * 40, 0.25f); // ten game days' worth of time on the country selection
    EXPECT_EQ(dayEnds, 0);
    EXPECT_TRUE(clock->IsPaused());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    NewGame();
    Step(1);
    EXPECT_FALSE(clock->IsPaused()) << "a game lets the clock run";
    Step(48 * 3, 0.25f);
    EXPECT_GE(dayEnds, 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GameClockGateTest, AGameDayLogsNothingOutsideDebugMode)
{
    LoadGameScene();
    GameManager* manager = gameManager;
    NewGame();
    for (bool debug : {false, true})
    {
        manager->debugMode = debug;
        LogCapture log;
        StepDays(3);
        int steps = 0;
        for (const auto& line : log.Lines())
            steps += line.text == "player info on GoNextDay" ? 1 : 0;
        EXPECT_EQ(steps, debug ? 3 : 0) << "one line per day, in debug mode only";
        if (!debug)
        {
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        }
    }
}

} // namespace
