// The management screen as the game scene builds it: its figures follow the running game, the time
// panel steps the days, the keys pick speeds and pause, and the back key returns to the menu.
#include "support/HeadlessFixture.h"

#include "app/game/GameScene.h"
#include "clock/TimeController.h"
#include "flow/GameManager.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"
#include "screens/management/HealthCapacityBar.h"
#include "screens/management/ManagementPanelController.h"
#include "screens/management/TimePanel.h"
#include "state/PlayerInfoSystem.h"

#include "screens/decision/DecisionPanelController.h"
#include "screens/economical/EconomicalPanelController.h"
#include "ui/Panel.h"

#include <gtest/gtest.h>

namespace
{
using namespace platform;

class ManagementScreenViewTest : public testing_support::HeadlessFixture
{
protected:
    int menuLoads = 0;

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        UISystem::Install();
        Input::Reset();
        app::RegisterGameScene();
        SceneManager::RegisterScene("MainMenuScene", [this](Scene&) { ++menuLoads; });
        app::SetPendingNewGame("TUR");
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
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

    void PressKey(KeyCode key)
    {
        Input::QueueKey(key, true);
        Step();
        Input::QueueKey(key, false);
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

    PressKey(KeyCode::Escape);
    Step(2);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(ManagementScreenViewTest, TheBackKeyClosesTheOpenPopupBeforeLeaving)
{
    auto* economy = game::EconomicalPanelController::Instance();
    auto* decisions = game::DecisionPanelController::Instance();
    ASSERT_TRUE(economy && economy->panel && decisions && decisions->panel);
    struct Case
    {
        const char* key;
        KelmGames::UI::Panel* panel;
    };
    const Case cases[] = {{"E", economy->panel.get()}, {"D", decisions->panel.get()}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        PressKey(static_cast<KeyCode>(c.key[0] - 'A' + 'a'));
        ASSERT_TRUE(StepUntil([&] { return c.panel->isOpen(); }, 120));
        Step(60);
        PressKey(KeyCode::Escape);
        Step(60);
        EXPECT_FALSE(c.panel->isOpen());
        EXPECT_EQ(menuLoads, 0);
    }
    PressKey(KeyCode::Escape);
    Step(2);
    EXPECT_EQ(menuLoads, 1);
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
    const int day = Screen()->CaseInfo().day;
    panel->nextButton->Button()->Press();
    ASSERT_TRUE(StepUntil([&] { return Screen()->CaseInfo().day == day + 1; }, 100));
    manager->TimePanelTestMode(false);
    EXPECT_FALSE(Clock()->IsPaused());
}

} // namespace
