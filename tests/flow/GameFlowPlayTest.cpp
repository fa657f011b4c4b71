// Play tests of the game flow in a headless game scene built by the one assembly: the real backend,
// player info system and rules with the day clock, the event manager, the game over manager and the
// game manager.
#include "state/play/GameSceneFixture.h"

#include "clock/TimeController.h"
#include "flow/GameEventManager.h"
#include "flow/GameManager.h"
#include "flow/GameOverManager.h"

using namespace platform;
using namespace game;

namespace
{

// Drives whole games frame by frame and checks when they end and when events appear. The fixture
// builds the scene, fills two lists from the managers' signals and pauses the day clock, so a test
// moves the days itself and then reads the lists. Ends are brought about through the game manager,
// and answers to events are written into the player's record. The end check follows a change of
// that record in a later update, which is why frames are stepped before the lists are read.
GameEvent PlainEvent(std::string id, GE_Type type, bool repeatable = true)
{
    GameEvent e;
    e._id = std::move(id);
    e.type = type;
    e.isRepeatable = repeatable;
    // Answer takes decisions[0], so an event without at least one decision could not be answered.
    GE_Decision answer;
    answer.effect = GE_DecisionEffectType::MONEY;
    answer.effectCount = 10.0f;
    e.decisions.push_back(answer);
    return e;
}

class GameFlowPlayTest : public testing_support::GameSceneFixture
{
protected:
    std::vector<GameOverInfo> ends;
    std::vector<std::string> shown;
    LogCapture log;

    void SetUp() override
    {
        GameSceneFixture::SetUp();
        SceneManager::RegisterScene(
            "GameScene",
            [this](Scene& s)
            {
                BuildGameScene(s);
                // Two plain events on the default odds, so that the draws are easy to follow.
                eventManager->events = {PlainEvent("good", GE_Type::GOOD), PlainEvent("bad", GE_Type::BAD)};
                eventManager->eventChansesDayPair = {EventChansesDayPair{}};
            });
        LoadGameScene();
        // The listeners can only be attached once the scene is loaded, because both managers are
        // built with it.
        gameOver->OnGameOver.Add([this](const GameOverInfo& info) { ends.push_back(info); });
        eventManager->OnGameEventShowed.Add([this](const GameEvent& e) { shown.push_back(e._id); });
        clock->PauseWithKey("test"); // days are stepped by hand
    }

    // Runs a tool operation of the game manager and the frames of its check.
    void Force(GameOverReason reason)
    {
        // Waits on the inherited events list and not on ends, because Force is also called with
        // game over disabled, when ends does not grow. A failed ASSERT here leaves only this
        // helper, not the calling test.
        size_t before = events.size();
        gameManager->GameOver(reason);
        ASSERT_TRUE(StepUntil([&] { return events.size() > before; }, 100));
        Step(2);
    }

    void Answer(const std::string& id)
    {
        GE_Record record;
        record.geId = id;
        // The id must belong to a configured event, as the lookup result is used unchecked. The
        // record carries the current game date, from which the three days to the next event are
        // counted.
        record.selectedDecision = eventManager->GetEventById(id)->decisions[0];
        record.date = system->Date();
        Do(system->AddEventRecord(record));
        Step(2);
    }
};

TEST_F(GameFlowPlayTest, ForcedGameOversEndTheGameOnTheNextCheck)
{
    struct Case
    {
        GameOverReason reason;
        bool success;
    };
    const Case cases[] = {{GameOverReason::VaccineResearchCompleted, true},
                          {GameOverReason::EconomicalSystemCrashed, false},
                          {GameOverReason::HealthSystemCrashed, false}};
    for (const auto& c : cases)
    {
        // One scene serves all three cases, so the end of the case before must be dropped.
        ends.clear();
        NewGame("AAA", 2);
        StepDays(3);
        Step(2);
        ASSERT_TRUE(ends.empty());
        Force(c.reason);
        ASSERT_EQ(ends.size(), 1u) << GameOverReasonName(c.reason);
        EXPECT_EQ(ends[0].reason, c.reason);
        EXPECT_EQ(ends[0].isSuccess, c.success);
        EXPECT_EQ(ends[0].difficulty, GameDifficulty::HARD);
        EXPECT_EQ(ends[0].caseInfo, system->SelectedCountryLastCaseInfo());
        if (c.success)
            EXPECT_EQ(ends[0].score, GameOverManager::CalculateScore(GameDifficulty::HARD, ends[0].caseInfo,
                                                                     &table->ActiveCountry()->stats,
                                                                     &table->pandemiSettings));
        else
            EXPECT_EQ(ends[0].score, 0.0f);
    }
}

TEST_F(GameFlowPlayTest, AHealthCrashOnAnEmptyPurseIsAnEconomicCrash)
{
    NewGame();
    // The debt alone would end the game, so the check is off while it is made. Once it is on again
    // the forced health crash meets the debt, and the economy is judged first.
    gameOver->SetEnabled(false);
    Do(system->AddMoney(-999999.0f));
    gameOver->SetEnabled(true);
    Force(GameOverReason::HealthSystemCrashed);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].reason, GameOverReason::EconomicalSystemCrashed);
}

TEST_F(GameFlowPlayTest, ACrashOnTheDayOfTheWinIsALoss)
{
    NewGame();
    gameManager->DisableGameOver(true);
    gameManager->GameOver(GameOverReason::VaccineResearchCompleted);
    Step(5);
    gameManager->GameOver(GameOverReason::EconomicalSystemCrashed);
    Step(5);
    // Proves that the win condition really holds, so the loss below comes from the order of the
    // checks and not from a missing win.
    ASSERT_TRUE(system->IsVaccineResearchCompleted());
    gameManager->DisableGameOver(false);
    Do(system->AddAdm(1.0f));
    Step(2);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].reason, GameOverReason::EconomicalSystemCrashed);
    EXPECT_FALSE(ends[0].isSuccess);
    EXPECT_EQ(ends[0].score, 0.0f);
}

TEST_F(GameFlowPlayTest, TheCheckRunsInTheLateUpdateAfterTheRecordIsReplaced)
{
    NewGame();
    bool sawEndDuringListeners = false;
    system->OnPlayerInfoLoaded.Add([&](bool)
                                   { sawEndDuringListeners = sawEndDuringListeners || !ends.empty(); });
    // The task is held and stepped by hand so that the test stops as soon as it is done, before
    // the frame whose late update runs the check.
    auto task = system->AddMoney(-999999.0f);
    ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }, 100));
    EXPECT_TRUE(ends.empty()) << "queued for the next late update";
    Step(1);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FALSE(sawEndDuringListeners);
}

TEST_F(GameFlowPlayTest, AnEndedGameEndsOnceAndAStepBackReArmsTheCheck)
{
    NewGame();
    StepDays(5);
    Force(GameOverReason::EconomicalSystemCrashed);
    ASSERT_EQ(ends.size(), 1u);
    // Each write replaces the record of a game that still meets the crash condition, so an
    // unguarded check would report the end again.
    Do(system->AddAdm(5.0f));
    Do(system->AddAdm(5.0f));
    Step(2);
    EXPECT_EQ(ends.size(), 1u) << "no second panel for the same ended game";
    Do(system->GoPreviousDay(3)); // the record of three days ago, before the crash
    Step(2);
    EXPECT_FALSE(system->IsGameOver());
    // The economy is judged before health, so getting the health reason also shows that the step
    // back restored the money.
    Force(GameOverReason::HealthSystemCrashed);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1].reason, GameOverReason::HealthSystemCrashed);
}

TEST_F(GameFlowPlayTest, WithGameOverDisabledTheGameNeverEnds)
{
    NewGame();
    gameManager->DisableGameOver(true);
    Force(GameOverReason::EconomicalSystemCrashed);
    StepDays(2);
    Step(2);
    EXPECT_TRUE(ends.empty());
    gameManager->DisableGameOver(false);
    Do(system->AddAdm(1.0f));
    Step(2);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(GameFlowPlayTest, EventsComeFifteenDaysInAndThreeDaysAfterEachAnswer)
{
    NewGame("AAA"); // the game starts on the epidemic's first day
    StepDays(14);
    EXPECT_TRUE(shown.empty());
    StepDays(1);
    ASSERT_EQ(shown.size(), 1u) << "day 15";
    StepDays(1);
    EXPECT_EQ(shown.size(), 2u) << "unanswered: another comes on the next date";
    Answer(shown.back());
    shown.clear();
    StepDays(2);
    EXPECT_TRUE(shown.empty()) << "D + 2";
    StepDays(1);
    EXPECT_EQ(shown.size(), 1u) << "D + 3";
}

TEST_F(GameFlowPlayTest, NoEventsAfterTheEndOrWhileDisabled)
{
    NewGame("BBB");
    gameManager->DisableEvents(true);
    // Sixteen days pass the day 15 mark, so an event is due and only the switch holds it back.
    StepDays(16);
    EXPECT_TRUE(shown.empty());
    gameManager->DisableEvents(false);
    StepDays(1);
    EXPECT_EQ(shown.size(), 1u);
    // With the manager off nothing announces an end, so it is the debt itself that must stop the
    // events. The event just shown is unanswered and another would otherwise come on the next
    // date.
    gameOver->SetEnabled(false);
    Do(system->AddMoney(-999999.0f));
    StepDays(3);
    EXPECT_EQ(shown.size(), 1u) << "no event once the game is over";
}

TEST_F(GameFlowPlayTest, TheDayClockStepsTheGame)
{
    NewGame();
    KDateTime start = system->Date();
    clock->OnDayEnd.Add([this] { system->GoNextDay(); });
    clock->SetTimeScale(4.0f);
    clock->ResumeWithKey("test");
    // At scale 4 a frame of 0.25 advances the clock by 1. The 38 frames cover three days of 12
    // with 2 to spare and stay short of the fourth day at 48.
    Step(12 * 3 + 2, 0.25f);
    EXPECT_EQ(system->Date(), start.AddDays(3));
}

} // namespace
