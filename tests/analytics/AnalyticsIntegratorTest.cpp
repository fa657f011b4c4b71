// The integrator's event table: each report's events, parameter names and values, the screens of the
// clock, and the same rows through the real game scene (the one the window builds).
#include "analytics/AnalyticsFixture.h"

#include "achievements/AchievementManager.h"
#include "achievements/AchievementPanel.h"
#include "analytics/AnalyticsIntegrator.h"
#include "app/game/GameScene.h"
#include "app/menu/MainMenuScene.h"
#include "clock/TimeController.h"
#include "flow/GameManager.h"
#include "flow/GameOverManager.h"
#include "platform/core/DontDestroyOnLoadManager.h"
#include "platform/core/Utilities.h"
#include "platform/ui/Selectable.h"
#include "settings/LanguagePanel.h"
#include "sim/AdmDecision.h"
#include "state/PlayerInfoSystem.h"
#include "state/rules/DecisionRules.h"
#include "state/world/WorldStatPanelController.h"
#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialTracker.h"

#include <gtest/gtest.h>

using namespace analytics_test;
using game::AnalyticsIntegrator;
using Rows = std::vector<std::string>;
using platform::GameObject;

namespace
{

// Calls the integrator's report methods one by one, then lets a loaded game scene and main menu
// trigger them, and compares the lines in the file with literal rows. The first fixture creates
// the controller before the integrator and redirects the integrator's event lookup to its own
// vector, so a test decides which events exist. It also drops the start's screen, so that a test
// can compare the whole file. The second fixture registers the real scene, whose own reports mix
// with those under test, so its tests mostly look for single rows.
class AnalyticsIntegratorTest : public AnalyticsFixture
{
protected:
    AnalyticsIntegrator* integrator = nullptr;
    std::vector<game::GameEvent> events;

    void SetUp() override
    {
        AnalyticsFixture::SetUp();
        MakeController();
        integrator = platform::SceneManager::CreateObject("Integrator")->AddComponent<AnalyticsIntegrator>();
        // The returned pointer points into the events vector, so the vector must not change while
        // a report uses it. An unknown id gives null, the case behind the "missing" record further
        // down.
        integrator->findGameEvent = [this](const std::string& id) -> const game::GameEvent*
        {
            for (const auto& e : events)
                if (e._id == id)
                    return &e;
            return nullptr;
        };
        // The integrator starts in this frame and writes its first screen; without the step that
        // row would land among the first rows of the test.
        Step(1);
        Clear(); // the start's screen is checked on its own
    }
};

TEST_F(AnalyticsIntegratorTest, StartReportsThePlayingScreen)
{
    // The first integrator's start was cleared away in SetUp, so a second one is made to see it
    // again. The single expected row also shows that the first one does not repeat its screen.
    auto* other = platform::SceneManager::CreateObject("Other")->AddComponent<AnalyticsIntegrator>();
    (void)other;
    Step(1);
    EXPECT_EQ(Written(), (Rows{"screen Management_Play_x1 / GameScene"}));
}

TEST_F(AnalyticsIntegratorTest, ADecisionSwitchedOnThenOffGivesBothParameterNames)
{
    integrator->day = 12;
    game::DecisionStateInfo info;
    info.isOn = true;
    // The title is passed as a text key in its ${...} wrapper, while the rows hold the bare key,
    // Decision_Curfew.
    integrator->OnDecisionStateChange(info, "${Decision_Curfew}");
    info.isOn = false;
    integrator->OnDecisionStateChange(info, "${Decision_Curfew}");
    // Each switch writes two rows, the decision and then the day, which comes from the
    // integrator's day field. On and off share the event names and differ in the parameter name
    // alone.
    EXPECT_EQ(Written(), (Rows{"AdmDecisions {AdmDecisionsOpened_V2: Decision_Curfew}",
                               "AdmDecisionsDay {AdmDecisionsOpened_V2: 12}",
                               "AdmDecisions {AdmDecisionsClosed_V2: Decision_Curfew}",
                               "AdmDecisionsDay {AdmDecisionsClosed_V2: 12}"}));
}

TEST_F(AnalyticsIntegratorTest, GameOverSendsTheDifficultyCountryAndDaysThenTheReason)
{
    game::CountryCaseInfo last;
    last._id = "XX";
    last.day = 150;
    integrator->OnGameOver("VaccineResearchCompleted", true, game::GameDifficulty::HARD, last);
    integrator->OnGameOver("HealthSystemCrashed", false, game::GameDifficulty::DOOMSDAY, last);
    // The rows carry the last case's day plus one, so 150 becomes 151. The success flag picks the
    // GameWin or GameLose names, while GameOverType is shared, comes last and joins country and
    // difficulty as XX_HARD.
    EXPECT_EQ(Written(), (Rows{"GameWin_Difficulties {HARD: XX}", "GameWin_Days_Countries {XX: 151}",
                               "GameWin_Days_Difficulties {HARD: 151}",
                               "GameOverType {VaccineResearchCompleted: XX_HARD}",
                               "GameLose_Difficulties {DOOMSDAY: XX}", "GameLose_Days_Countries {XX: 151}",
                               "GameLose_Days_Difficulties {DOOMSDAY: 151}",
                               "GameOverType {HealthSystemCrashed: XX_DOOMSDAY}"}));
    // The days are integers in the file, not texts.
    EXPECT_TRUE(Lines()[1]["value"].is_number_integer());
}

TEST_F(AnalyticsIntegratorTest, TheTimeScaleIsRoundedHalfUpIntoThePlayingScreen)
{
    struct Case
    {
        float scale;
        const char* screen;
    };
    // 1.5 lies on the half and goes up to x2, while 2.49 lies just below the next half and stays
    // at x2; rounding always up would give x3 there, and cutting off the fraction would give x1
    // for 1.5.
    for (Case c : {Case{1.0f, "Management_Play_x1"}, Case{1.5f, "Management_Play_x2"},
                   Case{2.0f, "Management_Play_x2"}, Case{4.0f, "Management_Play_x4"},
                   Case{2.49f, "Management_Play_x2"}})
        EXPECT_EQ(AnalyticsIntegrator::PlayScreenName(c.scale), c.screen) << c.scale;
}

TEST_F(AnalyticsIntegratorTest, AnAnswerPaidWithAnAdvertisementSendsFiveEvents)
{
    game::GameEvent ev;
    ev._id = "event07";
    ev.title = "${Event_Title_07}";
    ev.type = game::GE_Type::BAD;
    events = {ev};
    game::GE_Record record;
    // The record names its event by id alone; the BAD and Event_Title_07 of the rows come from the
    // event found through findGameEvent.
    record.geId = "event07";
    record.selectedDecision.title = "${Event_Answer_07_2}";
    // The AD cost shows in three places: as the suffix _AD on the answer's name, as the cost type
    // and as the extra WatchAd_Position row, which is the one a free answer lacks.
    record.selectedDecision.cost = game::GE_DecisionCostType::AD;
    record.selectedDecision.effect = game::GE_DecisionEffectType::VACCINE_RESEARCH_PERCENTAGE;
    integrator->OnGameEventRecordAdded(record);
    EXPECT_EQ(Written(), (Rows{"GameEvent {BAD: Event_Title_07}",
                               "GameEventDecisions {Event_Title_07: Event_Answer_07_2_AD}",
                               "GameEventDecisionsCostTypes {BAD: AD}",
                               "GameEventDecisionsEffectTypes {BAD: VACCINE_RESEARCH_PERCENTAGE}",
                               "WatchAd_Position {WatchAd_Position: GameEvent_Rewarded}"}));

    // A free answer sends four; a record without an id, or of an unknown event, none.
    Clear();
    record.selectedDecision.cost = game::GE_DecisionCostType::NONE;
    integrator->OnGameEventRecordAdded(record);
    EXPECT_EQ(Written().size(), 4u);
    record.geId = "";
    integrator->OnGameEventRecordAdded(record);
    record.geId = "missing";
    integrator->OnGameEventRecordAdded(record);
    // The file was not cleared since the free answer, so the count staying at four means that the
    // two records without a known event added nothing.
    EXPECT_EQ(Written().size(), 4u);
}

TEST_F(AnalyticsIntegratorTest, EveryOtherRowOfTheTable)
{
    // The rows with 33 take it from this field. The 10 of GoPreviousDay comes from the call's
    // argument instead.
    integrator->day = 33;
    struct Case
    {
        std::function<void()> report;
        Rows rows;
    };
    // An exchange names its type twice in different roles: as the value of the first row and as
    // the parameter name of the second, whose value is the day. The tracker's step number is
    // padded to two digits, so 3 gives 03_decisionpanel_close and 12 gives 12_x.
    const Case cases[] = {
        {[&] { integrator->OnExchange(game::ExchangeType::AdmToMoney); },
         {"ExchangeResources {ExchangeResources: AdmToMoney}", "ExchangeResourcesDay {AdmToMoney: 33}"}},
        {[&] { integrator->OnExchange(game::ExchangeType::MoneyToAdm); },
         {"ExchangeResources {ExchangeResources: MoneyToAdm}", "ExchangeResourcesDay {MoneyToAdm: 33}"}},
        {[&] { integrator->OnVaccineResearch(); }, {"VaccineResearchDay {VaccineResearchDay: 33}"}},
        {[&] { integrator->OnHealthCareCapacityUpgrade(); },
         {"HealthcareCapacityUpgradeDay {HealthcareCapacityUpgradeDay: 33}"}},
        {[&] { integrator->OnRecoveryLevelUpgrade(); },
         {"RecoveryLevelUpgradeDay {RecoveryLevelUpgradeDay: 33}"}},
        {[&] { integrator->OnGoPreviousDay(10); }, {"GoPreviousDay {GoPreviousDay: 10}"}},
        {[&] { integrator->OnDecisionInfoPanelShown(); },
         {"DecisionInfoImagePanelDay {DecisionInfoImagePanelDay: 33}"}},
        {[&] { integrator->OnTutorialStart(); }, {"Tutorial {Tutorial: TutorialStart}"}},
        {[&] { integrator->OnTutorialEnd(); }, {"Tutorial {Tutorial: TutorialCompleted}"}},
        {[&] { integrator->OnTutorialTrackerComplete(3, "decisionpanel_close"); },
         {"Tutorial {CompletedSteps_v2: 03_decisionpanel_close}"}},
        {[&] { integrator->OnTutorialTrackerComplete(12, "x"); }, {"Tutorial {CompletedSteps_v2: 12_x}"}},
        {[&] { integrator->OnWorldStatPanelShown(); }, {"screen WorldStatPanel / GameScene"}},
        {[&] { integrator->OnCountrySelectionPanelShown(); }, {"screen CountrySelectionPanel / GameScene"}},
        {[&] { integrator->OnIntersitialVideoClosed(); },
         {"WatchAd {WatchAd: Intersitial_Success}", "WatchAdDays {WatchAdDays: 33}"}},
        {[&] { integrator->OnIntersitialVideoFailed(); }, {"WatchAd {WatchAd: Intersitial_Failed}"}},
        {[&] { integrator->OnVideoRewarded(); },
         {"WatchAd {WatchAd: Rewarded_Succes}", "WatchAdDays {WatchAdDays: 33}"}},
        {[&] { integrator->OnVideoRewardFail(); }, {"WatchAd {WatchAd: Rewarded_Failed}"}},
        {[&] { integrator->OnNoAdFound(); }, {"WatchAd {WatchAd: WatchAd_NoAdsFound}"}},
        {[&] { integrator->OnLoseWatchAd("GameLose_Rewarded"); },
         {"WatchAd_Position {WatchAd_Position: GameLose_Rewarded}"}},
        {[&] { integrator->OnAchievementUnlocked("${Achievement_WinDifficultyEASY}"); },
         {"Achievements {Achievements: Achievement_WinDifficultyEASY}"}},
    };
    for (const Case& c : cases)
    {
        // Each report starts from an empty file, so the comparison also catches a row too many. On
        // failure the first expected row tells which case it was.
        Clear();
        c.report();
        EXPECT_EQ(Written(), c.rows) << (c.rows.empty() ? "" : c.rows.front());
    }

    // A tutorial tracker's screen comes 0.15 seconds after it activates.
    Clear();
    integrator->OnTutorialTrackerActivate();
    // Six frames end before the delay is over and twelve end after it, so the two checks hold the
    // delay between them.
    Step(6);
    EXPECT_TRUE(Written().empty());
    Step(6);
    EXPECT_EQ(Written(), (Rows{"screen Tutorial / GameScene"}));
}

TEST_F(AnalyticsIntegratorTest, TheClocksPauseAndResumeReportTheirScreens)
{
    auto* clock = platform::SceneManager::CreateObject("Clock")->AddComponent<game::TimeController>();
    Step(2); // the integrator finds the clock at its next subscription
    // The integrator of SetUp started before there was a clock, so it is replaced by one that
    // finds the clock when it starts. It is destroyed at once, so that the two cannot both report
    // the same change. The new one does without the test's event lookup, as no game event is
    // reported here.
    platform::DestroyImmediate(integrator->gameObject());
    integrator = platform::SceneManager::CreateObject("Integrator2")->AddComponent<AnalyticsIntegrator>();
    Step(1);
    Clear();
    // Setting the scale writes a screen right away, and 1.5 rounds to x2. Of the two pauses just
    // the first writes the pause screen, and just the resume that lets go of the last key writes
    // the play screen, still at x2. Five calls thus give three rows.
    clock->SetTimeScale(1.5f);
    clock->PauseWithKey("Panel");
    clock->PauseWithKey("Popup");
    clock->ResumeWithKey("Panel"); // still paused by the popup: nothing
    clock->ResumeWithKey("Popup");
    EXPECT_EQ(Written(), (Rows{"screen Management_Play_x2 / GameScene", "screen Management_Pause / GameScene",
                               "screen Management_Play_x2 / GameScene"}));
}

// The game scene as the window builds it: the integrator hears the player info system, the clock and the
// game over manager of the real assembly.
class AnalyticsGameSceneTest : public AnalyticsFixture
{
protected:
    void SetUp() override
    {
        AnalyticsFixture::SetUp();
        app::RegisterGameScene();
    }
    // Asked for anew on each call, since the instance comes with the scene that a test loads after
    // SetUp.
    game::PlayerInfoSystem* System() { return game::PlayerInfoSystem::Instance(); }
    // Finds a row anywhere in the file so far, which leaves the scene's other reports out of
    // account; it tells nothing about the order or about how often the row was written.
    bool Has(const std::string& row)
    {
        auto rows = Written();
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
};

TEST_F(AnalyticsGameSceneTest, ANewGameAndItsActionsReachTheFile)
{
    // Set before the load, because the scene starts its new game from it; the TUR in the
    // StartNewGame_Difficulties row is this value.
    app::SetPendingNewGame("TUR");
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("GameScene"));
    // Loading takes a number of frames that the test does not fix, and the instance may be null
    // during the first of them, hence the check before IsLoaded.
    ASSERT_TRUE(StepUntil([&] { return System() && System()->IsLoaded(); }, 3000));
    Step(2);
    EXPECT_TRUE(Has("screen Management_Play_x1 / GameScene"));
    EXPECT_TRUE(Has("StartNewGame_Difficulties {EASY: TUR}"));

    // A decision switched on and off.
    auto* rules = game::DecisionRules::Instance();
    // The list has to hold something before front() is called on it below.
    ASSERT_TRUE(StepUntil([&] { return rules && !rules->decisions.empty(); }, 300));
    const auto* decisions = &rules->decisions;
    bool done = false;
    // The result comes through a callback in a later frame, so frames are stepped until it sets
    // done.
    System()->AddAdm(5000).Then([&](const auto&) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }, 200));
    // The same decision is toggled twice, on in the first pass and off in the second. Each pass
    // resets done and waits for its own callback, so the second toggle acts on the stored result
    // of the first.
    for (int i = 0; i < 2; ++i)
    {
        done = false;
        System()->ToogleDecision(decisions->front()).Then([&](const auto&) { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }, 200));
    }
    // Taken from the loaded data and stripped of its key characters, so the test does not depend
    // on which decision comes first.
    std::string title = platform::Utilities::ToDeletedKeyChars(decisions->front().title);
    EXPECT_TRUE(Has("AdmDecisions {AdmDecisionsOpened_V2: " + title + "}"));
    EXPECT_TRUE(Has("AdmDecisions {AdmDecisionsClosed_V2: " + title + "}"));
    EXPECT_TRUE(Has("AdmDecisionsDay {AdmDecisionsOpened_V2: 1}"));

    // The tutorial's signals (its first step's tracker on the management screen).
    auto* tutorial = game::TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    // Raising the manager's events by hand checks that the integrator listens to them, without
    // playing the tutorial.
    tutorial->OnTutorialStart.Raise();
    EXPECT_TRUE(Has("Tutorial {Tutorial: TutorialStart}"));
    GameObject* trackedObject = platform::SceneManager::CreateObject("Tracked");
    auto* tracker = trackedObject->AddComponent<game::AnywhereClickTutorialTracker>();
    tracker->tutorialId = "decisionpanel"; // the second step of the step data
    ASSERT_NE(tracker, nullptr);
    tutorial->OnTutorialTrackerComplete.Raise(tracker);
    // The index is looked up in the loaded step data, so the expected row follows a change in the
    // order of the steps.
    std::string step = AnalyticsIntegrator::CompletedStepName(
        tutorial->GetTutorialStepIndex(tracker->TutorialId()), tracker->TutorialId());
    EXPECT_TRUE(Has("Tutorial {CompletedSteps_v2: " + step + "}"));
    tutorial->OnTutorialEnd.Raise();
    EXPECT_TRUE(Has("Tutorial {Tutorial: TutorialCompleted}"));

    // The clock's speed, the world statistics panel, a won game.
    game::TimeController::Instance()->SetTimeScale(1.5f);
    EXPECT_TRUE(Has("screen Management_Play_x2 / GameScene"));
    // Without an event to raise nothing is reported, and the check below then fails.
    if (auto* shown = game::WorldStatPanelController::Instance()->OnShowPanel())
        shown->Raise();
    EXPECT_TRUE(Has("screen WorldStatPanel / GameScene"));
    game::GameOverInfo info;
    info.reason = game::GameOverReason::VaccineResearchCompleted;
    info.isSuccess = true;
    info.difficulty = game::GameDifficulty::HARD;
    info.caseInfo._id = "XX";
    info.caseInfo.day = 150;
    game::GameOverManager::Instance()->ShowGameOver(info);
    auto rows = Written();
    // Guards the call of back(), which needs at least one row. The reason is the last row of a
    // game over, so it must also be the last line of the file at this point.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "GameOverType {VaccineResearchCompleted: XX_HARD}");
    EXPECT_TRUE(Has("GameWin_Days_Countries {XX: 151}"));
}

// A won game's unlocks are reported by title; the menu's achievements panel reports its screen while it
// shows and the menu again when it closes.
TEST_F(AnalyticsGameSceneTest, UnlockedAchievementsAndTheAchievementsPanelReachTheFile)
{
    // Registered along with the game scene of SetUp, since this test goes from one to the other.
    app::RegisterMainMenuScene();
    app::SetPendingNewGame("TUR");
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("GameScene"));
    ASSERT_TRUE(StepUntil([&] { return System() && System()->IsLoaded(); }, 3000));
    Step(2);
    // Ends the game right after its start. No difficulty was chosen and the new game runs as EASY,
    // so the win unlocks the EASY achievement and the one for TUR.
    game::GameManager::Instance()->GameOver(game::GameOverReason::VaccineResearchCompleted);
    Step(2);
    // Makes sure that the unlock itself took place, so a failure of the next two checks points to
    // the reporting.
    ASSERT_TRUE(game::AchievementManager::Instance()->GetAchievementUnlockedState(
        "${Achievement_WinDifficultyEASY}"));
    EXPECT_TRUE(Has("Achievements {Achievements: Achievement_WinDifficultyEASY}"));
    EXPECT_TRUE(Has("Achievements {Achievements: Achievement_VictoryTUR}"));

    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("MainMenuScene"));
    Step(3);
    // Drops the rows of the game and of the menu's start, so that the whole file can be compared
    // from here on.
    Clear();
    auto* button = platform::SceneManager::Find("AchievementsButton");
    ASSERT_NE(button, nullptr);
    button->GetComponentInChildren<platform::Button>(true)->Press();
    Step(60);
    EXPECT_EQ(Written(), (Rows{"screen AchievementsPanel / MainMenu"}));
    auto* panel = platform::SceneManager::FindFirst<game::AchievementPanel>();
    ASSERT_NE(panel, nullptr);
    panel->exitButton->gameObject()->GetComponentInChildren<platform::Button>(true)->Press();
    Step(60);
    // The file was not cleared after the panel opened, so its screen is still the first row and
    // closing adds just the menu's.
    EXPECT_EQ(Written(), (Rows{"screen AchievementsPanel / MainMenu", "screen MainMenu / MainMenu"}));
}

TEST_F(AnalyticsGameSceneTest, TheMainMenuAndTheLanguagePanelReportThemselves)
{
    app::RegisterMainMenuScene();
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("MainMenuScene"));
    Step(3);
    EXPECT_TRUE(Has("screen MainMenu / MainMenu"));
    // Raised directly in place of a click on a language; the event is reached through a static
    // function, so the test needs no panel object.
    game::SetLanguagePanel::languageSelected().Raise("tr");
    EXPECT_TRUE(Has("LanguageSelection {LanguageSelection: tr}"));
}

} // namespace
