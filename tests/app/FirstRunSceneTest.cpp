// The menus as the game builds them, for a first-time player: the language panel on a fresh store
// (five cards; the choice is stored at once), none once a language is stored, and the settings' help
// entries (the help card, and the tutorial again after a confirmation).
#include "support/HeadlessFixture.h"

#include "app/PersistentObjects.h"
#include "app/menu/MainMenuScene.h"
#include "l10n/LanguageSystem.h"
#include "platform/SceneManager.h"
#include "platform/script/ScreenScript.h"
#include "platform/ui/UISystem.h"
#include "screens/menu/MainMenuController.h"
#include "settings/LanguagePanel.h"
#include "ui/KButton.h"

#include <gtest/gtest.h>

namespace
{
using namespace platform;
using KelmGames::UI::KButton;

class FirstRunSceneTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        UISystem::Install();
        app::RegisterMainMenuScene();
        SceneManager::RegisterScene("Boot", [](Scene& s) { app::EnsurePersistentObjects(s); });
    }

    // The splash's part: the persistent objects start, then the main menu loads.
    void EnterMainMenu()
    {
        if (!game::LanguageSystem::Instance())
        {
            ASSERT_TRUE(SceneManager::LoadSceneNow("Boot"));
            ASSERT_TRUE(StepUntil([] { return game::LanguageSystem::Instance()->isReady; }, 300));
        }
        ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenuScene"));
        Step(5);
    }

    // A name or a path as the screen scripts write them.
    static KButton* ButtonNamed(const std::string& name)
    {
        GameObject* o = ScriptRunner::FindTarget(name);
        return o ? o->GetComponent<KButton>() : nullptr;
    }
    static void Press(const std::string& name)
    {
        KButton* b = ButtonNamed(name);
        ASSERT_NE(b, nullptr) << name;
        b->Button()->Press();
    }
};

TEST_F(FirstRunSceneTest, AFreshStoreAsksTheLanguageOnTheMainMenuAndStoresTheChoice)
{
    EnterMainMenu();
    GameObject* panel = SceneManager::Find("SetLanguagePanel");
    ASSERT_NE(panel, nullptr);
    auto* languagePanel = panel->GetComponent<game::SetLanguagePanel>();
    ASSERT_NE(languagePanel, nullptr);
    EXPECT_EQ(languagePanel->langCards.size(), 5u);
    EXPECT_FALSE(ButtonNamed("SaveLanguageButton")->Button()->interactable) << "a language is chosen first";

    Press("LanguageCard_de/Choose");
    EXPECT_TRUE(ButtonNamed("SaveLanguageButton")->Button()->interactable);
    EXPECT_EQ(game::LanguageSystem::Instance()->ActiveLanguage()->langKey, "de");
    Press("SaveLanguageButton");
    Step(2);
    EXPECT_EQ(SceneManager::Find("SetLanguagePanel"), nullptr);
    // Stored when the player confirms, not only at the next pause.
    EXPECT_EQ(Prefs().GetString("SoundAndLanguageSettings"),
              R"({"activeLanguageString":"de","musicSoundOn":true,"effectSoundOn":true})");

    EnterMainMenu();
    EXPECT_EQ(SceneManager::Find("SetLanguagePanel"), nullptr) << "asked once";
}

TEST_F(FirstRunSceneTest, AStoredLanguageIsNotAskedAgain)
{
    Prefs().SetString("SoundAndLanguageSettings",
                      R"({"activeLanguageString":"fr","musicSoundOn":true,"effectSoundOn":true})");
    EnterMainMenu();
    EXPECT_EQ(SceneManager::Find("SetLanguagePanel"), nullptr);
    EXPECT_EQ(game::LanguageSystem::Instance()->ActiveLanguage()->langKey, "fr");
}

TEST_F(FirstRunSceneTest, ReplayingTheTutorialAsksFirstThenClearsItsRecord)
{
    Prefs().SetString("SoundAndLanguageSettings",
                      R"({"activeLanguageString":"en","musicSoundOn":true,"effectSoundOn":true})");
    const std::string finished = R"({"stepRecords":[{"tutorialId":"last_info","completed":true}]})";
    Prefs().SetString("TutorialRecord", finished);
    EnterMainMenu();
    Press("SettingsButton");
    Step(40);
    Press("ReplayTutorialButton");
    Step(40);
    ASSERT_NE(SceneManager::Find("ReplayTutorialWarning"), nullptr);
    Press("ReplayTutorialNoButton");
    Step(60);
    EXPECT_EQ(Prefs().GetString("TutorialRecord"), finished) << "No keeps the record";
    EXPECT_EQ(SceneManager::Find("ReplayTutorialWarning"), nullptr);

    Press("ReplayTutorialButton");
    Step(40);
    Press("ReplayTutorialYesButton");
    Step(60);
    EXPECT_FALSE(Prefs().HasKey("TutorialRecord")) << "the next game builds the record afresh";
    EXPECT_EQ(ButtonNamed("ReplayTutorialButton")->ComponentText, "${Settings_ReplayTutorialDone}");

    Press("HelpButton");
    Step(40);
    GameObject* help = SceneManager::Find("HelpCard");
    ASSERT_NE(help, nullptr) << "the settings open the help card";
}

} // namespace
