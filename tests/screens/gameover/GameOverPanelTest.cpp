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
#include "platform/core/Utilities.h"
#include "screens/gameover/GameOverPanel.h"

#include <fmt/format.h>

using namespace platform;
using namespace game;

namespace
{

class GameOverPanelTest : public testing_support::GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        AdNetwork::Reset();
        wasDevelopment = Application::isDevelopmentBuild();
        Application::SetDevelopmentBuild(false);
        presenter = std::make_shared<HeadlessAdPresenter>(1.0, true);
        AdNetwork::Agent().SetPresenter(presenter);
        SceneManager::RegisterScene("GameScene",
                                    [this](Scene& s)
                                    {
                                        BuildGameScene(s);
                                        GameObject* canvas = app::MakeCanvas(s, "MainCanvas");
                                        canvas->tag = "MainCanvas";
                                        app::GameSceneContext ctx{s, canvas, app::Theme::Default(), {}};
                                        app::InstallGameOverPanel(ctx);
                                    });
        SceneManager::RegisterScene("MainMenuScene", [](Scene& s) { s.CreateObject("Menu"); });
        Reload();
    }

    // Loads the game scene and records the late actions of its game over manager.
    void Reload()
    {
        LoadGameScene();
        journal.clear();
        SceneManager::ActiveScene()
            ->FindRoot("GameOverManager")
            ->GetComponent<GameOverManager>()
            ->OnLateGameOverActionEvent.Add(
                [this](GameOverLateAction a)
                { journal.push_back(fmt::format("late:{}", static_cast<int>(a))); });
    }

    void TearDown() override
    {
        GameSceneFixture::TearDown();
        AdNetwork::Reset();
        Application::SetDevelopmentBuild(wasDevelopment);
    }

    void WithAds()
    {
        CreateAdManagerObject();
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
        GameManager::Instance()->GameOver(reason);
        if (!StepUntil([] { return Panel() && Panel()->panel->isOpen(); }, 200))
            return nullptr;
        Step(60); // the opening animation
        GameOverPanel* p = Panel();
        p->goPreviousDay = [this](int32_t n)
        {
            journal.push_back(fmt::format("back:{}", n));
            system->GoPreviousDay(n);
        };
        return p;
    }

    static GameOverPanel* Panel()
    {
        GameObject* o = SceneManager::FindWithTag("MainCanvas");
        o = o ? o->Find("GameOverPanel") : nullptr;
        return o ? o->GetComponent<GameOverPanel>() : nullptr;
    }

    static bool Visible(const Ref<KelmGames::UI::KButton>& b) { return b->gameObject()->activeInHierarchy(); }

    static bool Enabled(const Ref<KelmGames::UI::KButton>& b) { return b->Button()->interactable; }

    void Press(const Ref<KelmGames::UI::KButton>& b) { b->Button()->Press(); }

    bool StoredGame() { return !Prefs().GetString("USERDATA", "").empty(); }

    std::vector<std::string> journal;
    std::shared_ptr<HeadlessAdPresenter> presenter;
    bool wasDevelopment = false;
};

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
        ASSERT_TRUE(picture);
        EXPECT_EQ(p->image->sprite, picture);
        EXPECT_EQ(p->emojiImage->sprite, p->badFace);
        EXPECT_FALSE(p->statPanelParent->activeSelf());
        EXPECT_TRUE(Visible(p->intersitialButton) && Visible(p->rewardedButton));
        EXPECT_FALSE(Enabled(p->intersitialButton)) << "no ad manager";
        EXPECT_FALSE(Enabled(p->rewardedButton));
        EXPECT_TRUE(TimeController::Instance()->IsPaused()) << "the clock waits for the player";
    }
}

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
        EXPECT_EQ(p->difficultyText->orjinalData, c.key);
        EXPECT_EQ(p->difficultyText->color, c.color);
        EXPECT_EQ(testing_support::Invariant(p->dateText->orjinalData),
                  fmt::format("{} \n(${{Day}} {})", info.caseInfo.date->ToString(), info.caseInfo.day + 1));
        EXPECT_EQ(testing_support::Invariant(p->totalCaseText->orjinalData),
                  platform::Utilities::ToCommaFormatString(FloatToInt32(info.caseInfo.totalCaseCount)));
        EXPECT_EQ(testing_support::Invariant(p->scoreText->orjinalData),
                  platform::Utilities::ToCommaFormatString(FloatToInt32(info.score)));
        EXPECT_NE(info.score, 0.0f);

        Press(p->returnButton);
        ASSERT_TRUE(StepUntil([] { return SceneManager::ActiveSceneName() == "MainMenuScene"; }, 200));
        EXPECT_EQ(journal, (std::vector<std::string>{"late:0"})) << "WIN_RETURN_MAIN_MENU once";
        EXPECT_FALSE(StoredGame());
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
    int32_t day = system->LastEconomicalInfo().days;
    Press(p->intersitialButton);
    EXPECT_TRUE(journal.empty()) << "nothing before the advertisement has closed";
    ASSERT_TRUE(StepUntil([&] { return system->LastEconomicalInfo().days != day; }, 200));
    EXPECT_EQ(journal, (std::vector<std::string>{"back:3", "late:2"}));
    EXPECT_EQ(system->LastEconomicalInfo().days, day - 3);
    EXPECT_FALSE(p->state);
    ASSERT_TRUE(StepUntil([] { return Panel() == nullptr; }, 200)) << "the panel hides and goes";
    EXPECT_FALSE(TimeController::Instance()->IsPaused());
    EXPECT_GE(system->LastEconomicalInfo().totalMoney, 0.0f) << "the record before the crash";
}

TEST_F(GameOverPanelTest, ARewardedVideoClosedEarlyChangesNothing)
{
    WithAds();
    presenter->watchToEnd = false;
    NewGame();
    StepDays(12);
    GameOverPanel* p = ForceGameOver(GameOverReason::HealthSystemCrashed);
    ASSERT_TRUE(p);
    int32_t day = system->LastEconomicalInfo().days;
    Press(p->rewardedButton);
    Step(200);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(system->LastEconomicalInfo().days, day);
    EXPECT_TRUE(p->state);
    EXPECT_TRUE(p->panel->isOpen());

    // Watched to the end, the same button steps back ten days.
    presenter->watchToEnd = true;
    ASSERT_TRUE(StepUntil([] { return AdManager::Instance()->IsRewardedReady(); }, 600));
    Press(p->rewardedButton);
    ASSERT_TRUE(StepUntil([&] { return system->LastEconomicalInfo().days != day; }, 300));
    EXPECT_EQ(journal, (std::vector<std::string>{"back:10", "late:3"}));
    EXPECT_EQ(system->LastEconomicalInfo().days, day - 10);
}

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
        p->ShowIntersitialVideo(); // without an ad manager the step back runs at once
        Step(10);
        EXPECT_EQ(p->state, !c.canContinue);
        ASSERT_TRUE(system->IsLoaded()) << "the game is still there";
        EXPECT_EQ(system->LastEconomicalInfo().days, c.dayAfter);
        if (c.canContinue)
        {
            EXPECT_EQ(journal, (std::vector<std::string>{"back:2"}));
        }
    }
}

TEST_F(GameOverPanelTest, LeavingTheSceneWithThePanelOpenClearsTheStoredGame)
{
    // Without a panel the game is stored when the scene is left.
    NewGame();
    StepDays(3);
    SceneManager::LoadSceneNow("MainMenuScene");
    EXPECT_TRUE(StoredGame());

    Reload();
    ASSERT_TRUE(system->IsLoaded());
    ASSERT_TRUE(ForceGameOver(GameOverReason::EconomicalSystemCrashed));
    SceneManager::LoadSceneNow("MainMenuScene");
    EXPECT_FALSE(StoredGame());
}

} // namespace
