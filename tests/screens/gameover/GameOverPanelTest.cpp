// The game over panel on the game's own objects: the game over manager opens the scene's popup when
// a forced end is found; the outcome's texts and pictures, the continues through the local
// advertisement network, the return to the menu and the clear when the scene is left.
#include "state/play/GameSceneFixture.h"
#include "support/NumberText.h"

#include "ads/AdManager.h"
#include "ads/AdManagerSetup.h"
#include "app/Theme.h"
#include "app/game/ScreenBuilders.h"
#include "app/ui/Widgets.h"
#include "clock/TimeController.h"
#include "flow/GameManager.h"
#include "flow/GameOverManager.h"
#include "platform/Application.h"
#include "platform/Numeric.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Utilities.h"
#include "screens/gameover/GameOverPanel.h"
#include "sim/StaticStrings.h"
#include "state/PlayerInfoSystem.h"

#include <fmt/format.h>

using namespace platform;
using namespace game;

namespace
{

// Runs the panel inside a real game scene: SetUp registers a scene builder that installs the panel
// on a tagged canvas, and ForceGameOver ends the game through the game manager and hands back the
// opened panel. What the panel sets off lands in one journal, as "back:N" for a step back of N
// days and "late:N" for a late action, so a test can compare both content and order with a single
// vector.
class GameOverPanelTest : public testing_support::GameSceneFixture
{
protected:
    // The order matters: the base fixture comes first, the presenter is in place before an ad
    // manager can be created, and both scenes are registered before Reload loads the first of
    // them.
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        AdNetwork::Reset();
        // Read before it is overwritten, since TearDown puts this value back for the tests that
        // follow.
        wasDevelopment = Application::isDevelopmentBuild();
        Application::SetDevelopmentBuild(false);
        // The test keeps its own share of the presenter so that it can count the full screen
        // advertisements shown and choose whether a video is watched to its end.
        presenter = std::make_shared<HeadlessAdPresenter>(1.0, true);
        AdNetwork::Agent().SetPresenter(presenter);
        // The builder runs again on each load, so every round gets a new canvas and a new panel.
        // Pointers taken from an earlier round must not be used after Reload.
        SceneManager::RegisterScene("GameScene",
                                    [this](Scene& s)
                                    {
                                        BuildGameScene(s);
                                        GameObject* canvas = app::MakeCanvas(s, "MainCanvas");
                                        // Panel() finds the canvas by this tag. Without it
                                        // ForceGameOver would time out and return null.
                                        canvas->tag = "MainCanvas";
                                        app::GameSceneContext ctx{s, canvas, app::Theme::Default(), {}};
                                        app::InstallGameOverPanel(ctx);
                                    });
        // One object is enough, because the tests recognise the menu by the active scene's name.
        SceneManager::RegisterScene("MainMenuScene", [](Scene& s) { s.CreateObject("Menu"); });
        Reload();
    }

    // Loads the game scene and records the late actions of its game over manager.
    void Reload()
    {
        LoadGameScene();
        // Cleared after the load, so entries made by the previous round or by leaving its scene do
        // not reach the next comparison.
        journal.clear();
        // The manager is looked up in the scene just loaded, so the listener has to be added again
        // after every load.
        SceneManager::ActiveScene()
            ->FindRoot("GameOverManager")
            ->GetComponent<GameOverManager>()
            ->OnLateGameOverActionEvent.Add(
                [this](GameOverLateAction a)
                { journal.push_back(fmt::format("late:{}", static_cast<int>(a))); });
    }

    // The advertisement network and the build flag are shared by the whole process, so both are
    // put back once the scene fixture is down.
    void TearDown() override
    {
        GameSceneFixture::TearDown();
        AdNetwork::Reset();
        Application::SetDevelopmentBuild(wasDevelopment);
    }

    // Tests that skip this call run without an ad manager and see the continue buttons disabled.
    // The assertion leaves only this helper when it fails; the calling test goes on.
    void WithAds()
    {
        CreateAdManagerObject();
        // Both kinds of advertisement have to be ready, because the interstitial and the rewarded
        // button depend on different ones. The instance is tested first, as it may not exist on
        // the first polls.
        ASSERT_TRUE(StepUntil(
            []
            {
                return AdManager::Instance() && AdManager::Instance()->IsRewardedReady() &&
                       AdManager::Instance()->IsIntersitialReady();
            },
            600));
    }

    // Forces the end through the game manager's tool and waits for the panel to have opened.
    GameOverPanel* ForceGameOver(GameOverReason reason)
    {
        // The panel is not opened here but by the scene's game over manager, so its state is
        // polled for up to 200 steps. Callers must check the result, which is null if nothing
        // opened.
        GameManager::Instance()->GameOver(reason);
        if (!StepUntil([] { return Panel() && Panel()->panel->isOpen(); }, 200))
            return nullptr;
        Step(60); // the opening animation
        GameOverPanel* p = Panel();
        // Wraps the panel's step back: the number of days is noted first and then passed on, so
        // the game really moves and the journal shows what was asked for. It has to be set on each
        // new panel.
        p->goPreviousDay = [this](int32_t n)
        {
            journal.push_back(fmt::format("back:{}", n));
            system->GoPreviousDay(n);
        };
        return p;
    }

    // Looked up afresh on each call and null when either the canvas or the panel is missing, which
    // also lets a test wait for the panel to disappear.
    static GameOverPanel* Panel()
    {
        GameObject* o = SceneManager::FindWithTag("MainCanvas");
        o = o ? o->Find("GameOverPanel") : nullptr;
        return o ? o->GetComponent<GameOverPanel>() : nullptr;
    }

    // Asks for the whole hierarchy, so a button under a hidden parent counts as hidden even if it
    // is active itself.
    static bool Visible(const Ref<KelmGames::UI::KButton>& b) { return b->gameObject()->activeInHierarchy(); }

    // Separate from Visible: without an ad manager a continue button is shown but cannot be used.
    static bool Enabled(const Ref<KelmGames::UI::KButton>& b) { return b->Button()->interactable; }

    void Press(const Ref<KelmGames::UI::KButton>& b) { b->Button()->Press(); }

    bool StoredGame() { return !Prefs().GetString("USERDATA", "").empty(); }

    // Entries in the order they happened since the last Reload.
    std::vector<std::string> journal;
    std::shared_ptr<HeadlessAdPresenter> presenter;
    bool wasDevelopment = false;
};

// Goes through both kinds of loss on a fresh game each and compares the panel's texts with the
// figures in its own game over record, so no simulated number is written into the test.
TEST_F(GameOverPanelTest, ALossShowsItsReasonAndOffersTheContinues)
{
    struct Case
    {
        GameOverReason reason;
        std::string description;
    } cases[] = {{GameOverReason::EconomicalSystemCrashed, "${GameOver_EconomicalSystemCrashed}"},
                 {GameOverReason::HealthSystemCrashed, "${GameOver_HealthSystemCrashed}"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.description);
        Reload();
        NewGame();
        StepDays(4);
        GameOverPanel* p = ForceGameOver(c.reason);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->GetGameOverInfo().reason, c.reason);
        EXPECT_EQ(p->titleText->orjinalData, "${GameOver_Fail}");
        EXPECT_EQ(p->descriptionText->orjinalData, c.description);
        SpritePtr picture = c.reason == GameOverReason::EconomicalSystemCrashed
                                ? p->economicalSystemCrashedSprite
                                : p->healthSystemCrashedSprite;
        // Without this check two missing sprites would compare equal on the next line.
        ASSERT_TRUE(picture);
        EXPECT_EQ(p->image->sprite, picture);
        EXPECT_EQ(p->emojiImage->sprite, p->badFace);
        EXPECT_FALSE(p->statPanelParent->activeSelf());
        // The figures of the day the game was lost.
        const CountryCaseInfo& cases = p->GetGameOverInfo().caseInfo;
        ASSERT_TRUE(p->lossStatPanel);
        EXPECT_TRUE(p->lossStatPanel->activeSelf());
        // The doubled braces are fmt's escape, so the expected text keeps the key ${Day}. Days are
        // counted from 0 in the record: day 4 would read "(${Day} 5)".
        EXPECT_EQ(testing_support::Invariant(p->lossDateText->orjinalData),
                  fmt::format("{} (${{Day}} {})", cases.date->ToString(), cases.day + 1));
        EXPECT_EQ(testing_support::Invariant(p->lossTotalCaseText->orjinalData),
                  platform::Utilities::ToCommaFormatString(FloatToInt32(cases.totalCaseCount)));
        EXPECT_EQ(testing_support::Invariant(p->lossCriticalCaseText->orjinalData),
                  platform::Utilities::ToCommaFormatString(FloatToInt32(cases.criticalCaseCount)));
        EXPECT_EQ(testing_support::Invariant(p->lossDeathText->orjinalData),
                  platform::Utilities::ToCommaFormatString(FloatToInt32(cases.deathCount)));
        // The treasury, the highest hospital load and what ended it.
        const GameOverEconomy& economy = p->GetGameOverInfo().economy;
        const EconomicalInfo& money = PlayerInfoSystem::Instance()->LastEconomicalInfo();
        // The record's money must be that of the latest economic entry, not of an earlier day.
        EXPECT_EQ(economy.totalMoney, money.totalMoney);
        EXPECT_EQ(testing_support::Invariant(p->lossMoneyText->orjinalData),
                  platform::Utilities::ToCommaFormatString(FloatToInt32(money.totalMoney)) +
                      std::string(StaticStrings::MONEY_ICON));
        if (c.reason == GameOverReason::EconomicalSystemCrashed)
        {
            // The forced end has to leave a state that fits its reason: here the treasury is below
            // zero while the load stays at or under 1, the point where critical cases equal beds.
            EXPECT_LT(economy.totalMoney, 0.0f);
            EXPECT_EQ(p->lossCauseText->orjinalData, "${GameOver_CauseEconomy}");
            EXPECT_LE(economy.peakHospitalLoad, 1.0f) << "the hospitals held";
        }
        else
        {
            EXPECT_EQ(p->lossCauseText->orjinalData, "${GameOver_CauseHealth}");
            EXPECT_GT(economy.peakHospitalLoad, 1.0f) << "more critical cases than beds";
            EXPECT_EQ(economy.effectiveCapacity, money.totalHealthCareCapacity);
            // The peak is expected on the last day itself, so it equals that day's critical cases
            // divided by the capacity.
            EXPECT_EQ(economy.peakHospitalLoad, cases.criticalCaseCount / economy.effectiveCapacity);
        }
        EXPECT_EQ(testing_support::Invariant(p->lossPeakLoadText->orjinalData),
                  testing_support::Invariant(
                      platform::PercentToken(platform::RoundedPercent(economy.peakHospitalLoad))));
        EXPECT_FALSE(p->scoreTermsPanel->activeSelf());
        // Both continues stay in sight after a loss even though the next lines find them disabled.
        EXPECT_TRUE(Visible(p->intersitialButton) && Visible(p->rewardedButton));
        EXPECT_FALSE(Enabled(p->intersitialButton)) << "no ad manager";
        EXPECT_FALSE(Enabled(p->rewardedButton));
        EXPECT_TRUE(TimeController::Instance()->IsPaused()) << "the clock waits for the player";
    }
}

// Plays the highest and the lowest listed difficulty, since both the label's colour and the
// score's factor depend on it, then follows the return button to the menu.
TEST_F(GameOverPanelTest, AWinShowsTheStatisticsAndReturnsToTheMenuWithTheGameCleared)
{
    struct Case
    {
        int32_t difficulty;
        std::string key;
        Color color;
    } cases[] = {{4, "${Difficulty_DOOMSDAY}", app::Theme::Default().danger},
                 {0, "${Difficulty_EASY}", app::Theme::Default().warning}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        Reload();
        NewGame("AAA", c.difficulty);
        StepDays(6);
        GameOverPanel* p = ForceGameOver(GameOverReason::VaccineResearchCompleted);
        ASSERT_TRUE(p);
        const GameOverInfo& info = p->GetGameOverInfo();
        EXPECT_TRUE(info.isSuccess);
        EXPECT_EQ(p->titleText->orjinalData, "${GameOver_Success}");
        EXPECT_EQ(p->descriptionText->orjinalData, "${GameOver_VaccineResearchCompleted}");
        EXPECT_EQ(p->image->sprite, p->vaccineResearchCompletedSprite) << "no flag manager in this scene";
        EXPECT_EQ(p->emojiImage->sprite, p->goodFace);
        EXPECT_FALSE(Visible(p->intersitialButton) || Visible(p->rewardedButton));
        EXPECT_TRUE(p->statPanelParent->activeSelf());
        EXPECT_FALSE(p->lossStatPanel->activeSelf());
        EXPECT_EQ(p->difficultyText->orjinalData, c.key);
        EXPECT_EQ(p->difficultyText->color, c.color);
        EXPECT_EQ(testing_support::Invariant(p->dateText->orjinalData),
                  fmt::format("{} (${{Day}} {})", info.caseInfo.date->ToString(), info.caseInfo.day + 1));
        EXPECT_EQ(testing_support::Invariant(p->totalCaseText->orjinalData),
                  platform::Utilities::ToCommaFormatString(FloatToInt32(info.caseInfo.totalCaseCount)));
        EXPECT_EQ(testing_support::Invariant(p->scoreText->orjinalData),
                  platform::Utilities::ToCommaFormatString(FloatToInt32(info.score)));
        // A score of 0 would let the comparisons of score and terms pass without proving much.
        EXPECT_NE(info.score, 0.0f);
        // The terms of the score, each on its tile, are the ones the score was made of.
        EXPECT_TRUE(p->scoreTermsPanel->activeSelf());
        EXPECT_EQ(info.scoreTerms.score, info.score);
        // The factor doubles with each difficulty step: 1 << 4 gives 16 for the first case, 1 << 0
        // gives 1 for the second.
        EXPECT_EQ(info.scoreTerms.difficultyFactor, static_cast<float>(1 << c.difficulty));
        EXPECT_EQ(info.scoreTerms.casePart, info.caseInfo.totalCaseCount);
        EXPECT_EQ(p->termDifficultyCaption->orjinalData, "${GameOver_TermDifficulty}");
        EXPECT_EQ(testing_support::Invariant(p->termDifficultyText->orjinalData),
                  platform::Utilities::ToCommaFormatString(FloatToInt32(info.scoreTerms.difficultyPart)));
        // The term itself is stored as a positive count; the tile writes the minus, because cases
        // lower the score.
        EXPECT_EQ(testing_support::Invariant(p->termCasesText->orjinalData),
                  "-" + platform::Utilities::ToCommaFormatString(FloatToInt32(info.caseInfo.totalCaseCount)));
        EXPECT_EQ(testing_support::Invariant(p->termStrengthText->orjinalData),
                  platform::Utilities::ToCommaFormatString(FloatToInt32(info.scoreTerms.StrengthDivisor())));

        Press(p->returnButton);
        // The menu is reached over several steps, so the scene name is polled instead of being
        // read right after the press.
        ASSERT_TRUE(StepUntil([] { return SceneManager::ActiveSceneName() == "MainMenuScene"; }, 200));
        EXPECT_EQ(journal, (std::vector<std::string>{"late:0"})) << "WIN_RETURN_MAIN_MENU once";
        EXPECT_FALSE(StoredGame());
    }
}

TEST_F(GameOverPanelTest, OnlyALossShowsAnInterstitialOnTheWayToTheMenu)
{
    struct Case
    {
        GameOverReason reason;
        int interstitials; // shown between the return button and the main menu
    } cases[] = {{GameOverReason::VaccineResearchCompleted, 0}, {GameOverReason::HealthSystemCrashed, 1}};
    // Called once for both cases; the loop relies on the ad manager still being there after
    // Reload.
    WithAds();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.reason));
        Reload();
        // With an interstitial known to be ready, a count of 0 after the win means that none was
        // wanted, not that none was loaded.
        ASSERT_TRUE(StepUntil([] { return AdManager::Instance()->IsIntersitialReady(); }, 600));
        NewGame();
        StepDays(4);
        GameOverPanel* p = ForceGameOver(c.reason);
        ASSERT_TRUE(p);
        // The same presenter serves both cases and its counter keeps running, so only the
        // difference belongs to this case.
        const int before = presenter->fullScreenShown;
        Press(p->returnButton);
        ASSERT_TRUE(StepUntil([] { return SceneManager::ActiveSceneName() == "MainMenuScene"; }, 300));
        EXPECT_EQ(presenter->fullScreenShown - before, c.interstitials);
    }
}

TEST_F(GameOverPanelTest, TheInterstitialStepsBackThreeDaysThenReportsIt)
{
    WithAds();
    NewGame();
    StepDays(5);
    GameOverPanel* p = ForceGameOver(GameOverReason::EconomicalSystemCrashed);
    ASSERT_TRUE(p);
    ASSERT_TRUE(Enabled(p->intersitialButton));
    // Copied as a number, because the latest record is a different one after the step back.
    int32_t day = system->LastEconomicalInfo().days;
    Press(p->intersitialButton);
    EXPECT_TRUE(journal.empty()) << "nothing before the advertisement has closed";
    ASSERT_TRUE(StepUntil([&] { return system->LastEconomicalInfo().days != day; }, 200));
    // The order is part of the check: the game goes back first and the late action is reported
    // afterwards.
    EXPECT_EQ(journal, (std::vector<std::string>{"back:3", "late:2"}));
    EXPECT_EQ(system->LastEconomicalInfo().days, day - 3);
    // Read before waiting for the panel to go; p must not be used once Panel() returns null.
    EXPECT_FALSE(p->state);
    ASSERT_TRUE(StepUntil([] { return Panel() == nullptr; }, 200)) << "the panel hides and goes";
    // The pause that came with the panel has to be lifted, or the continued game would stand
    // still.
    EXPECT_FALSE(TimeController::Instance()->IsPaused());
    EXPECT_GE(system->LastEconomicalInfo().totalMoney, 0.0f) << "the record before the crash";
}

TEST_F(GameOverPanelTest, ARewardedVideoClosedEarlyChangesNothing)
{
    WithAds();
    presenter->watchToEnd = false;
    NewGame();
    // Twelve days leave room for the full ten day step; with fewer than ten it would be cut short
    // at the first day.
    StepDays(12);
    GameOverPanel* p = ForceGameOver(GameOverReason::HealthSystemCrashed);
    ASSERT_TRUE(p);
    int32_t day = system->LastEconomicalInfo().days;
    Press(p->rewardedButton);
    // A fixed wait, since no change is expected that could be polled for.
    Step(200);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(system->LastEconomicalInfo().days, day);
    EXPECT_TRUE(p->state);
    EXPECT_TRUE(p->panel->isOpen());

    // Watched to the end, the same button steps back ten days.
    presenter->watchToEnd = true;
    // The first video has been used up, so the button needs another one before it can work again.
    ASSERT_TRUE(StepUntil([] { return AdManager::Instance()->IsRewardedReady(); }, 600));
    Press(p->rewardedButton);
    ASSERT_TRUE(StepUntil([&] { return system->LastEconomicalInfo().days != day; }, 300));
    EXPECT_EQ(journal, (std::vector<std::string>{"back:10", "late:3"}));
    EXPECT_EQ(system->LastEconomicalInfo().days, day - 10);
}

// The interstitial asks for three days back. After two days only two are available and the game
// lands on day 0; on day 0 there is nothing to go back to and the game over state remains.
TEST_F(GameOverPanelTest, AContinueGoesBackNoFurtherThanTheFirstDay)
{
    struct Case
    {
        int days;
        bool canContinue;
        int32_t dayAfter;
    } cases[] = {{2, true, 0}, {0, false, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.days);
        Reload();
        NewGame();
        StepDays(c.days);
        GameOverPanel* p = ForceGameOver(GameOverReason::EconomicalSystemCrashed);
        ASSERT_TRUE(p);
        // Called directly, because without an ad manager the button is not interactable.
        p->ShowIntersitialVideo(); // without an ad manager the step back runs at once
        Step(10);
        EXPECT_EQ(p->state, !c.canContinue);
        ASSERT_TRUE(system->IsLoaded()) << "the game is still there";
        EXPECT_EQ(system->LastEconomicalInfo().days, c.dayAfter);
        if (c.canContinue)
        {
            // The request is already shortened from 3 to 2 when it reaches goPreviousDay, and no
            // late action is recorded in these steps.
            EXPECT_EQ(journal, (std::vector<std::string>{"back:2"}));
        }
    }
}

TEST_F(GameOverPanelTest, LeavingTheSceneWithThePanelOpenClearsTheStoredGame)
{
    // Without a panel the game is stored when the scene is left.
    NewGame();
    StepDays(3);
    // Leaves the scene without the return button, so what is stored depends only on the scene
    // being torn down.
    SceneManager::LoadSceneNow("MainMenuScene");
    EXPECT_TRUE(StoredGame());

    Reload();
    // No NewGame here: the game must have been read back from what the first half stored.
    ASSERT_TRUE(system->IsLoaded());
    ASSERT_TRUE(ForceGameOver(GameOverReason::EconomicalSystemCrashed));
    SceneManager::LoadSceneNow("MainMenuScene");
    // The same way out as above, but the open panel turns storing into clearing, so a finished
    // game cannot be resumed.
    EXPECT_FALSE(StoredGame());
}

} // namespace
