// The back key on the main menu as the game builds it: it closes the topmost open card (settings,
// difficulty, help); with none open it asks whether to quit, and that question closes with it too.
// The Quit button and the question's Yes end the game.
#include "support/HeadlessFixture.h"

#include "app/PersistentObjects.h"
#include "app/menu/MainMenuScene.h"
#include "l10n/LanguageSystem.h"
#include "platform/SceneManager.h"
#include "platform/WindowControl.h"
#include "platform/input/Input.h"
#include "platform/script/ScreenScript.h"
#include "platform/ui/UISystem.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <gtest/gtest.h>

namespace
{
using namespace platform;

class MainMenuBackKeyTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        InstallUi();
        WindowControl::ClearQuitRequest();
        Prefs().SetString("SoundAndLanguageSettings",
                          R"({"activeLanguageString":"en","musicSoundOn":true,"effectSoundOn":true})");
        app::RegisterMainMenuScene();
        SceneManager::RegisterScene("Boot", [](Scene& s) { app::EnsurePersistentObjects(s); });
        ASSERT_TRUE(SceneManager::LoadSceneNow("Boot"));
        ASSERT_TRUE(StepUntil([] { return game::LanguageSystem::Instance()->isReady; }, 300));
        ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenuScene"));
        Step(30);
    }

    void TearDown() override
    {
        WindowControl::ClearQuitRequest();
        HeadlessFixture::TearDown();
    }

    // Open: the card's object exists and its panel is open.
    static bool IsOpen(const std::string& name)
    {
        GameObject* o = ScriptRunner::FindTarget(name);
        auto* panel = o ? o->GetComponent<KelmGames::UI::Panel>() : nullptr;
        return panel && panel->isOpen();
    }
    void Press(const std::string& name)
    {
        GameObject* o = ScriptRunner::FindTarget(name);
        auto* button = o ? o->GetComponent<KelmGames::UI::KButton>() : nullptr;
        ASSERT_NE(button, nullptr) << name;
        button->Button()->Press();
        Step(60); // past the opening animation, during which a card takes no click
    }
    void PressKey(KeyCode key)
    {
        Input::QueueKey(key, true);
        Step();
        Input::QueueKey(key, false);
        Step(60);
    }
};

TEST_F(MainMenuBackKeyTest, TheBackKeyClosesTheTopmostCardThenAsksToQuit)
{
    struct Case
    {
        const char* opener; // a button of the menu, or "F1"
        const char* card;
    };
    const Case cases[] = {
        {"SettingsButton", "SettingsPanel"}, {"NewGameButton", "DifficultyPanel"}, {"F1", "HelpCard"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.card);
        if (std::string(c.opener) == "F1")
            PressKey(KeyCode::F1);
        else
            Press(c.opener);
        ASSERT_TRUE(IsOpen(c.card));
        PressKey(KeyCode::Escape);
        EXPECT_FALSE(IsOpen(c.card));
        EXPECT_FALSE(IsOpen("QuitQuestion")) << "one press closes one card";
    }

    // The help card opened from the settings lies over them: it closes first.
    Press("SettingsButton");
    Press("HelpButton");
    ASSERT_TRUE(IsOpen("HelpCard"));
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(IsOpen("HelpCard"));
    EXPECT_TRUE(IsOpen("SettingsPanel"));
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(IsOpen("SettingsPanel"));

    // Nothing open: the key asks, and closes the question again without quitting.
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(IsOpen("QuitQuestion"));
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(IsOpen("QuitQuestion"));
    EXPECT_FALSE(WindowControl::QuitRequested());

    PressKey(KeyCode::Escape);
    ASSERT_TRUE(IsOpen("QuitQuestion"));
    Press("QuitNoButton");
    EXPECT_FALSE(IsOpen("QuitQuestion"));
    EXPECT_FALSE(WindowControl::QuitRequested());

    PressKey(KeyCode::Escape);
    Press("QuitYesButton");
    EXPECT_TRUE(WindowControl::QuitRequested());
}

TEST_F(MainMenuBackKeyTest, TheQuitButtonEndsTheGame)
{
    EXPECT_FALSE(WindowControl::QuitRequested());
    Press("QuitButton");
    EXPECT_TRUE(WindowControl::QuitRequested());
}

} // namespace
