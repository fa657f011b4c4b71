// The management screen as the game scene builds it: its figures follow the running game, the time
// panel steps the days, the keys pick speeds and pause, every popup holds the days, and the back key
// closes the topmost popup or, with none open, shows the pause card.
#include "app/game/GameScreenFixture.h"

#include "app/game/GameScene.h"
#include "clock/TimeController.h"
#include "flow/GameManager.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "screens/management/HealthCapacityBar.h"
#include "screens/management/ManagementPanelController.h"
#include "screens/management/TimePanel.h"
#include "state/GameOptions.h"
#include "state/PlayerInfoSystem.h"

#include "screens/decision/DecisionInfoPanel.h"
#include "screens/decision/DecisionPanelController.h"
#include "screens/economical/EconomicalPanelController.h"
#include "state/world/WorldStatPanelController.h"
#include "ui/Panel.h"

#include <gtest/gtest.h>

namespace
{
using namespace platform;

class ManagementScreenViewTest : public testing_support::GameScreenFixture
{
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        app::SetPendingNewGame("TUR");
        LoadGameScene();
        ASSERT_TRUE(StepUntil(
            [] { return Screen() && Screen()->CaseInfo().day == 0 && !Screen()->CaseInfo()._id.empty(); },
            3000));
    }

    static game::ManagementPanelController* Screen() { return game::ManagementPanelController::Instance(); }
    static game::TimeController* Clock() { return game::TimeController::Instance(); }
    static game::TimePanel* Panel()
    {
        return Screen()->gameObject()->GetComponentInChildren<game::TimePanel>();
    }

    void Press(const char* name)
    {
        GameObject* button = SceneManager::Find(name);
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<platform::Button>()->Press();
        Step();
    }
};

TEST_F(ManagementScreenViewTest, FiguresFollowTheGameAsTheDaysPass)
{
    game::ManagementPanelController* screen = Screen();
    ASSERT_TRUE(screen->countryMap);
    EXPECT_EQ(screen->dateText->text(), "21-01-2020\n(Day 1)");
    ASSERT_TRUE(screen->worldButton);
    EXPECT_NE(screen->FlagSprite(), nullptr);
    const std::string moneyBefore = screen->moneyText->text();

    ASSERT_TRUE(StepUntil([&] { return screen->CaseInfo().day == 3; }, 4000, 0.25f));
    EXPECT_EQ(screen->dateText->text(), "24-01-2020\n(Day 4)");
    EXPECT_NE(screen->moneyText->text(), moneyBefore);
    // The gauge shows the critical cases against the capacity of the running game.
    EXPECT_NE(screen->healthCapacityBar->valueText->text().find("\u00A0/ 1,450"), std::string::npos);
}

TEST_F(ManagementScreenViewTest, KeysPickSpeedsAndPauseAndTheBackKeyLeaves)
{
    game::TimePanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    PressKey(static_cast<KeyCode>('3'));
    EXPECT_FLOAT_EQ(Clock()->TimeScale(), 4.0f);
    PressKey(static_cast<KeyCode>('2'));
    EXPECT_FLOAT_EQ(Clock()->TimeScale(), 2.0f);

    PressKey(KeyCode::Space);
    EXPECT_TRUE(Clock()->IsPaused());
    const int day = Screen()->CaseInfo().day;
    Step(200, 0.25f);
    EXPECT_EQ(Screen()->CaseInfo().day, day);
    PressKey(KeyCode::Space);
    EXPECT_FALSE(Clock()->IsPaused());
    EXPECT_FLOAT_EQ(Clock()->TimeScale(), 2.0f);
}

TEST_F(ManagementScreenViewTest, TheSpeedLabelIsPartOfThePlayButton)
{
    // "×1" sits on the play button: a click on the figure is a click on play, and it names the speed.
    GameObject* label = SceneManager::Find("SpeedLabel");
    ASSERT_NE(label, nullptr);
    GameObject* play = Panel()->playButton->gameObject();
    EXPECT_EQ(label->parent(), play);
    EXPECT_EQ(label->GetComponent<platform::Text>()->text(), "\xC3\x97"
                                                             "1");
    Step(60); // past the input guard of the scene's start
    const platform::Vector2 at = label->GetComponent<RectTransform>()->WindowCenter();
    EXPECT_EQ(EventSystem::Raycast(at), play);
    for (const char* speed : {"\xC3\x97"
                              "2",
                              "\xC3\x97"
                              "4",
                              "\xC3\x97"
                              "1"})
    {
        Input::QueueMouseButton(0, true, at);
        Step();
        Input::QueueMouseButton(0, false, at);
        Step();
        EXPECT_EQ(label->GetComponent<platform::Text>()->text(), speed);
    }
    EXPECT_FLOAT_EQ(Clock()->TimeScale(), 1.0f);
}

TEST_F(ManagementScreenViewTest, TheChosenSpeedIsKeptForTheContinuedGame)
{
    ASSERT_NE(game::GameOptionsManager::Instance(), nullptr);
    PressKey(static_cast<KeyCode>('2'));
    EXPECT_FLOAT_EQ(Clock()->TimeScale(), 2.0f);
    EXPECT_EQ(game::GameOptionsManager::Current().gameSpeed, 1);
    EXPECT_NE(Prefs().GetString(game::GameOptions::kPreferenceKey).find(R"("gameSpeed":1)"),
              std::string::npos)
        << "stored at once";

    // Continue: the scene again, without a new game pending.
    ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
    ASSERT_TRUE(StepUntil([] { return Screen() && !Screen()->CaseInfo()._id.empty(); }, 3000));
    Step(5);
    EXPECT_EQ(Panel()->CurrentForwardButtonIndex(), 1);
    EXPECT_FLOAT_EQ(Clock()->TimeScale(), 2.0f);
}

TEST_F(ManagementScreenViewTest, TheBackKeyWithNothingOpenPausesAndThePauseCardLeadsBackOrToTheMenu)
{
    // Escape shows the pause card (the days wait); Escape again, or Resume, goes back to the game.
    for (const char* way : {"Escape", "PauseResumeButton"})
    {
        SCOPED_TRACE(way);
        PressKey(KeyCode::Escape);
        ASSERT_TRUE(StepUntil([] { return PauseCard() && PauseCard()->isOpen(); }, 120));
        EXPECT_TRUE(Clock()->IsPaused());
        const int day = Screen()->CaseInfo().day;
        Step(120, 0.25f);
        EXPECT_EQ(Screen()->CaseInfo().day, day);
        if (std::string(way) == "Escape")
            PressKey(KeyCode::Escape);
        else
            Press("PauseResumeButton");
        ASSERT_TRUE(StepUntil([] { return !PauseCard() && !Clock()->IsPaused(); }, 120));
        EXPECT_EQ(menuLoads, 0);
    }

    // The settings open over the card, and Escape closes them first.
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(StepUntil([] { return PauseCard() && PauseCard()->isOpen(); }, 120));
    Step(60); // the card takes no click while it opens
    Press("PauseSettingsButton");
    ASSERT_TRUE(StepUntil([] { return SceneManager::Find("SettingsPanel") != nullptr; }, 120));
    Step(60);
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(StepUntil([] { return SceneManager::Find("SettingsPanel") == nullptr; }, 120));
    EXPECT_TRUE(PauseCard() && PauseCard()->isOpen());
    EXPECT_TRUE(Clock()->IsPaused());

    Step(30);
    Press("PauseMainMenuButton");
    Step(2);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(ManagementScreenViewTest, EveryPopupHoldsTheDaysAndTheBackKeyClosesItBeforeLeaving)
{
    auto* economy = game::EconomicalPanelController::Instance();
    auto* decisions = game::DecisionPanelController::Instance();
    auto* world = game::WorldStatPanelController::Instance();
    ASSERT_TRUE(economy && economy->panel && decisions && decisions->panel && world && world->panel);
    auto panelNamed = [](const char* name) -> platform::IPanelSignals*
    {
        GameObject* o = SceneManager::Find(name);
        return o ? o->GetComponent<KelmGames::UI::Panel>() : nullptr;
    };
    struct Case
    {
        char key;
        platform::IPanelSignals* panel;
    };
    const Case cases[] = {{'e', economy->panel.get()},
                          {'d', decisions->panel.get()},
                          {'w', world->panel.get()},
                          {'h', panelNamed("HistoryPanel")},
                          {'l', panelNamed("EventLogPanel")}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(1, c.key));
        ASSERT_NE(c.panel, nullptr);
        ASSERT_FALSE(Clock()->IsPaused());
        PressKey(static_cast<KeyCode>(c.key));
        ASSERT_TRUE(StepUntil([&] { return c.panel->IsPanelOpen(); }, 120));
        // The clock is held while the card is open: no day passes however long the player reads.
        EXPECT_TRUE(Clock()->IsPaused());
        const int day = Screen()->CaseInfo().day;
        Step(120, 0.25f);
        EXPECT_EQ(Screen()->CaseInfo().day, day);
        // Space while the card holds the clock adds no pause of its own that would outlast it.
        PressKey(KeyCode::Space);
        PressKey(KeyCode::Escape);
        ASSERT_TRUE(StepUntil([&] { return !c.panel->IsPanelOpen() && !Clock()->IsPaused(); }, 120));
        EXPECT_EQ(menuLoads, 0);
    }
    // With nothing left open the back key pauses instead of leaving.
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(StepUntil([] { return PauseCard() && PauseCard()->isOpen(); }, 120));
    EXPECT_EQ(menuLoads, 0);
}

TEST_F(ManagementScreenViewTest, TheBackKeyClosesOnlyTheTopmostOfTwoPopups)
{
    // A decision's detail over the decision panel: the first press closes the detail, the second the
    // panel, the third shows the pause card.
    auto* decisions = game::DecisionPanelController::Instance();
    ASSERT_TRUE(decisions && decisions->panel && decisions->decisionInfoPanel);
    auto* info = decisions->decisionInfoPanel.get();
    PressKey(static_cast<KeyCode>('d'));
    ASSERT_TRUE(StepUntil([&] { return decisions->panel->IsPanelOpen(); }, 120));
    info->panel->ShowPanelAnimated();
    ASSERT_TRUE(StepUntil([&] { return info->panel->IsPanelOpen(); }, 120));
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(StepUntil([&] { return !info->panel->IsPanelOpen(); }, 120));
    EXPECT_TRUE(decisions->panel->IsPanelOpen());
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(StepUntil([&] { return !decisions->panel->IsPanelOpen(); }, 120));
    EXPECT_FALSE(PauseCard());
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(StepUntil([] { return PauseCard() && PauseCard()->isOpen(); }, 120));
}

TEST_F(ManagementScreenViewTest, TheGameManagersTestModeReachesTheTimePanel)
{
    auto* manager = game::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->TimePanelTestMode(true);
    game::TimePanel* panel = Screen()->gameObject()->GetComponentInChildren<game::TimePanel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsTestMode());
    EXPECT_TRUE(panel->nextButton->gameObject()->activeSelf());
    EXPECT_TRUE(Clock()->IsPaused());
    // The clock is paused in test mode, so the one-day advance awaited below has to come from the
    // next button and not from passing time.
    const int day = Screen()->CaseInfo().day;
    panel->nextButton->Button()->Press();
    ASSERT_TRUE(StepUntil([&] { return Screen()->CaseInfo().day == day + 1; }, 100));
    // Switching the mode off must also release the pause it took.
    manager->TimePanelTestMode(false);
    EXPECT_FALSE(Clock()->IsPaused());
}

} // namespace
