// The debug menu of the game scene: only with the --dev option, opened by F12, its switches drive
// the game manager and its tools change the running game.
#include "support/HeadlessFixture.h"

#include "achievements/AchievementManager.h"
#include "achievements/AchievementToaster.h"
#include "app/game/DebugMenu.h"
#include "app/game/GameScene.h"
#include "flow/GameEventManager.h"
#include "flow/GameManager.h"
#include "flow/GameOverManager.h"
#include "platform/Application.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"
#include "state/PlayerInfoSystem.h"

#include <gtest/gtest.h>

using namespace platform;

namespace
{

// Fixture that loads the game scene with or without the dev option, drives the menu by keys and
// button presses, and reads the outcome from the game's own managers. Both Application flags
// outlive the scene, so they are saved before a test changes them and put back afterwards;
// otherwise one test's choice would leak into the next in the same process.
class DebugMenuViewTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        UISystem::Install();
        // Read before any test body runs, so these are the values the process had and not ones a
        // test set.
        wasDevelopment = Application::isDevelopmentBuild();
        wasDevOption = Application::isDevOption();
        app::RegisterGameScene();
    }

    void TearDown() override
    {
        // The base teardown runs while the test's flags still hold; the saved values come back
        // last.
        HeadlessFixture::TearDown();
        Application::SetDevelopmentBuild(wasDevelopment);
        Application::SetDevOption(wasDevOption);
    }

    // The game scene with a new game of TUR, its record loaded.
    void StartGame(bool devOption)
    {
        // The option and the pending country must both be set before the load, because the scene
        // is built with them during LoadSceneNow.
        Application::SetDevOption(devOption);
        app::SetPendingNewGame("TUR");
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        // The record arrives over several frames, hence the wait. A failed ASSERT in a helper
        // returns from the helper only, so the calling test still goes on to its next line.
        ASSERT_TRUE(StepUntil([&] { return System() && System()->IsLoaded(); }, 3000));
        Step(5);
    }

    // Opens the menu with F12 and lets its animation end.
    void OpenMenu()
    {
        PressKey(KeyCode::F12);
        Step(60);
        ASSERT_TRUE(Menu()->panel->isOpen());
    }

    static game::PlayerInfoSystem* System() { return game::PlayerInfoSystem::Instance(); }

    // Press and release are queued with a frame between them, so the scene sees the key go down in
    // one frame and up in the next.
    void PressKey(KeyCode key)
    {
        Input::QueueKey(key, true);
        Step();
        Input::QueueKey(key, false);
        Step();
    }

    // Presses the button component directly instead of moving a pointer, so a passing click says
    // nothing about whether something covers the button. The three frames let the handlers and
    // captions settle.
    void Click(const std::string& name)
    {
        GameObject* o = SceneManager::Find(name);
        ASSERT_NE(o, nullptr) << name;
        auto* button = o->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Press();
        Step(3);
    }

    // The caption of a switch's button.
    static std::string StateText(const std::string& button)
    {
        // A missing button, label or text gives "(none)", so a comparison fails with a readable
        // value instead of a null access.
        GameObject* o = SceneManager::Find(button);
        GameObject* label = o ? o->Find("Label") : nullptr;
        auto* text = label ? label->GetComponent<Text>() : nullptr;
        return text ? text->text() : "(none)";
    }

    // Looks the menu up anew at each call and gives null when the scene has none, which is what
    // the test without the option expects.
    app::DebugMenu* Menu() { return SceneManager::FindFirst<app::DebugMenu>(); }

    bool wasDevelopment = false;
    bool wasDevOption = false;
};

TEST_F(DebugMenuViewTest, OnlyTheDevOptionBuildsTheMenu)
{
    // The development flag is switched on deliberately: with the dev option off it must not be
    // enough to get the menu.
    Application::SetDevelopmentBuild(true);
    StartGame(false);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(SceneManager::Find("DebugMenu"), nullptr);
    // The key is tried as well, so a menu built only on its first use would be caught too.
    PressKey(KeyCode::F12);
    EXPECT_EQ(SceneManager::Find("DebugMenu"), nullptr);
}

TEST_F(DebugMenuViewTest, F12OpensAndClosesTheMenu)
{
    StartGame(true);
    app::DebugMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    auto* panel = menu->panel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isOpen());
    // A closed menu must let the pointer through, or its invisible panel would swallow clicks
    // meant for the game below.
    EXPECT_FALSE(panel->CanvasGroup()->blocksRaycasts);
    PressKey(KeyCode::F12);
    Step(60);
    EXPECT_TRUE(panel->isOpen());
    // Compared exactly: after 60 frames the fade has to have landed on its end value, not merely
    // close to it.
    EXPECT_EQ(panel->CanvasGroup()->alpha, 1.0f);
    EXPECT_TRUE(panel->CanvasGroup()->interactable);
    Click("Debug_Close");
    Step(60);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(panel->CanvasGroup()->alpha, 0.0f);
}

// One press of the key may close one layer only. If the menu closed without consuming the key, the
// same press would also reach the game screen and open the pause card.
TEST_F(DebugMenuViewTest, EscapeClosesTheOpenMenuOnlyAndThenPausesTheGame)
{
    StartGame(true);
    OpenMenu();
    auto* panel = Menu()->panel.get();
    // The card is looked up at each call, and a card that does not exist counts as closed.
    auto pauseCardOpen = []
    {
        GameObject* card = SceneManager::Find("PauseCard");
        auto* p = card ? card->GetComponent<KelmGames::UI::Panel>() : nullptr;
        return p && p->isOpen();
    };
    PressKey(KeyCode::Escape);
    Step(60);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(pauseCardOpen()) << "the pause card opened under the menu";
    // With the menu closed the key reaches the game screen again.
    PressKey(KeyCode::Escape);
    Step(60);
    EXPECT_TRUE(pauseCardOpen());
}

// Each switch is clicked twice, going off, on and off again, and at each stage the manager's flag,
// the button's caption and the effect in the scene have to agree.
TEST_F(DebugMenuViewTest, SwitchesDriveTheGameManager)
{
    StartGame(true);
    OpenMenu();
    auto* manager = game::GameManager::Instance();
    auto* gameOver = SceneManager::FindFirst<game::GameOverManager>();
    auto* events = game::GameEventManager::Instance();
    ASSERT_TRUE(manager && gameOver && events);
    struct Case
    {
        const char* button;
        std::function<bool()> flag;
        std::function<bool()> effect; // what the switch changes in the scene, when it changes something
    };
    // The first two effects are inverted: setting a disable flag turns the component off, so the
    // effect holds when enabled() is false. The last switch has no effect to check, and its empty
    // function is skipped in the loop.
    const Case cases[] = {
        {"Debug_DisableGameOver", [&] { return manager->disableGameOver; },
         [&] { return !gameOver->enabled(); }},
        {"Debug_DisableEvents", [&] { return manager->disableEvents; }, [&] { return !events->enabled(); }},
        {"Debug_DebugMode", [&] { return manager->debugMode; },
         [] { return game::GameManager::IsDebugMode(); }},
        {"Debug_TimePanelTestMode", [&] { return manager->timePanelTestMode; }, nullptr},
    };
    for (const auto& c : cases)
    {
        // A switch that started on would be turned off by the first click and reverse all checks
        // after it, so the test stops here in that case.
        ASSERT_FALSE(c.flag()) << c.button;
        Click(c.button);
        EXPECT_TRUE(c.flag()) << c.button;
        EXPECT_EQ(StateText(c.button), "ON");
        if (c.effect)
        {
            EXPECT_TRUE(c.effect()) << c.button;
        }
        Click(c.button);
        EXPECT_FALSE(c.flag()) << c.button;
        EXPECT_EQ(StateText(c.button), "OFF");
        if (c.effect)
        {
            EXPECT_FALSE(c.effect()) << c.button;
        }
    }
}

TEST_F(DebugMenuViewTest, ToolsChangeTheRunningGame)
{
    StartGame(true);
    OpenMenu();
    auto* system = System();
    // Taken before the clicks, because the checks below compare against these starting values.
    const float adm = system->LastAdmInfo().admValue;
    const float money = system->LastEconomicalInfo().totalMoney;
    Click("Debug_AddAdm");
    // Waiting for any change and checking the amount afterwards tells a tool that did nothing (the
    // wait runs out) from one that added a wrong sum.
    ASSERT_TRUE(StepUntil([&] { return system->LastAdmInfo().admValue != adm; }, 100));
    EXPECT_EQ(system->LastAdmInfo().admValue, adm + 500.0f);
    Click("Debug_AddMoney");
    ASSERT_TRUE(StepUntil([&] { return system->LastEconomicalInfo().totalMoney != money; }, 100));
    EXPECT_EQ(system->LastEconomicalInfo().totalMoney, money + 10000.0f);

    std::vector<game::GameOverReason> ends;
    auto* gameOver = SceneManager::FindFirst<game::GameOverManager>();
    ASSERT_NE(gameOver, nullptr);
    // Subscribed before the click, so the ending cannot be raised unheard.
    gameOver->OnGameOver.Add([&](const game::GameOverInfo& info) { ends.push_back(info.reason); });
    Click("Debug_ForceHealthCrash");
    ASSERT_TRUE(StepUntil([&] { return !ends.empty(); }, 100));
    EXPECT_EQ(ends.front(), game::GameOverReason::HealthSystemCrashed);

    // Comes last because it unloads the record that the steps above read.
    Click("Debug_ClearPlayer");
    ASSERT_TRUE(StepUntil([&] { return !system->IsLoaded(); }, 100));
}

TEST_F(DebugMenuViewTest, ShowsTheChosenEvent)
{
    StartGame(true);
    OpenMenu();
    auto* events = game::GameEventManager::Instance();
    ASSERT_NE(events, nullptr);
    // With more than five events, index 2 and the last index are different entries, so the two
    // shown ids cannot match by accident.
    ASSERT_GT(events->events.size(), 5u);
    app::DebugMenu* menu = Menu();
    // The menu has one id for each event, which lets the test use positions in the manager's list
    // for positions in the menu.
    EXPECT_EQ(menu->EventIds().size(), events->events.size());
    std::vector<std::string> shown;
    events->OnGameEventShowed.Add([&](const game::GameEvent& e) { shown.push_back(e._id); });

    // The choice starts at index 0: two steps forward give 2, which is shown. Three steps back go
    // 1, 0 and then the last index, which is shown second.
    Click("Debug_EventNext");
    Click("Debug_EventNext");
    Click("Debug_ShowEvent");
    Click("Debug_EventPrevious");
    Click("Debug_EventPrevious");
    Click("Debug_EventPrevious"); // wraps to the last event
    Click("Debug_ShowEvent");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], events->events[2]._id);
    EXPECT_EQ(shown[1], events->events.back()._id);
}

} // namespace

namespace
{

TEST_F(DebugMenuViewTest, UnlocksTheChosenAchievementAndResetsThemAll)
{
    StartGame(true);
    OpenMenu();
    auto* achievements = game::AchievementManager::Instance();
    ASSERT_NE(achievements, nullptr);
    app::DebugMenu* menu = Menu();
    ASSERT_EQ(menu->achievementIds->options.size(), 63u);
    EXPECT_EQ(menu->achievementIds->options[0].text, "ach00 FirstVictory");
    // Back from the first entry wraps to the last ones: ach62, then ach61 ... ach58.
    for (int i = 0; i < 5; ++i)
        Click("Debug_AchievementPrevious");
    EXPECT_EQ(StateText("Debug_AchievementId"), "ach58 WinDifficultyEASY");
    Click("Debug_UnlockAchievement");
    // The achievement is asked for by its text key, not by the caption the menu shows for it.
    EXPECT_TRUE(achievements->GetAchievementUnlockedState("${Achievement_WinDifficultyEASY}"));
    // A queued toast shows that the unlock went through the manager's usual steps and did not just
    // set the flag.
    EXPECT_FALSE(achievements->toaster->toastQueue.empty()) << "unlocked through the normal path";

    Click("Debug_ResetAchievements");
    EXPECT_FALSE(achievements->GetAchievementUnlockedState("${Achievement_WinDifficultyEASY}"));
    EXPECT_FALSE(achievements->GetAchievementUnlockedState("${Achievement_FirstVictory}"));
    // The manager's state and the stored text are separate, so both are checked: no entry in the
    // saved record may still say it is unlocked.
    EXPECT_EQ(Prefs().GetString("AchievementData").find(R"("isUnlocked":"True")"), std::string::npos)
        << "the reset replaces the stored record at once";
}

} // namespace
