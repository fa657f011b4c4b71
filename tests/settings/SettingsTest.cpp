// Settings record JSON, the settings manager's life cycle (load, apply, first-time language screen,
// save at pause), the settings screen and the version text.
#include "ui/ToolkitFixture.h"

#include "l10n/KText.h"
#include "l10n/LanguageSystem.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "settings/Settings.h"
#include "settings/SettingsManager.h"
#include "settings/SettingsPanel.h"
#include "settings/VersionTextUpdater.h"

using namespace platform;
using game::AudioMixerGroupEnum;
using game::Settings;
using game::SettingsManager;

namespace
{

// The text is compared character by character, so the member order and the lack of spaces are part
// of what is checked.
TEST(SettingsJson, WritesTheMembersInOrderWithoutSpaces)
{
    Settings s;
    // A fresh record has no language and both sounds on.
    EXPECT_EQ(s.ToJson(), R"({"activeLanguageString":"","musicSoundOn":true,"effectSoundOn":true})");
    // The language holds a quotation mark, which has to be escaped in the text and come back as a
    // plain mark when it is read again.
    s = {"t\"r", false, true};
    EXPECT_EQ(s.ToJson(), R"({"activeLanguageString":"t\"r","musicSoundOn":false,"effectSoundOn":true})");
    EXPECT_EQ(Settings::FromJson(s.ToJson()), s);
}

TEST(SettingsJson, MissingMembersAreFalseOrEmptyAndOthersAreIgnored)
{
    struct Case
    {
        const char* json;
        Settings expected;
    };
    // A missing switch reads as false, although a fresh Settings has both on. So "{}" does not
    // give the defaults but a record with both sounds off.
    const Case cases[] = {
        {"{}", {"", false, false}},
        {R"({"musicSoundOn":true})", {"", true, false}},
        {R"({"activeLanguageString":"de","effectSoundOn":true,"extra":[1,2]})", {"de", false, true}},
        {R"({"activeLanguageString":null,"musicSoundOn":true,"effectSoundOn":false})", {"", true, false}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Settings::FromJson(c.json), c.expected) << c.json;
    }
    // An empty text, values that are not objects, a switch of the wrong type and a text that is
    // cut off must all throw. The manager depends on telling these from a record with missing
    // members.
    for (const char* bad : {"", "[]", "5", "{\"musicSoundOn\":\"yes\"}", "{\"musicSoundOn\":"})
    {
        EXPECT_ANY_THROW(Settings::FromJson(bad)) << bad;
    }
}

// Tests write the preference store first, then create the manager, whose Start reads it. Saving is
// set off through the application's pause and quit calls.
class SettingsManagerTest : public toolkit_test::ToolkitFixture
{
protected:
    // Anything the manager should load must be in the preference store before this call, because
    // Start has run by the time it returns. Tests that need to act before Start create the
    // component themselves.
    SettingsManager* MakeManager()
    {
        GameObject* o = SceneManager::CreateObject("SettingsManager");
        auto* m = o->AddComponent<SettingsManager>();
        m->setLanguagePanel = [](GameObject& panel) { panel.AddComponent<RectTransform>(); };
        Step(1); // Start: load and apply
        return m;
    }

    // Reads the volume in force in the mixer, not the setting. In these tests -80 means a muted
    // group.
    float Db(AudioMixerGroupEnum g) const { return audio->GetVolumeMixerGroup(g); }
};

TEST_F(SettingsManagerTest, FirstStartUsesTheDefaultsOpensTheLanguageScreenAndSavesAtPause)
{
    SettingsManager* m = MakeManager();
    EXPECT_EQ(m->settings, Settings{});
    // The scene may be empty, since the load itself is what makes the manager open the language
    // screen while no language is chosen. The manager is used again afterwards, so it has to
    // outlive the scene change.
    SceneManager::RegisterScene("MainMenuScene", [](Scene&) {});
    SceneManager::LoadSceneNow("MainMenuScene");
    EXPECT_NE(SceneManager::Find("SetLanguagePanel"), nullptr);
    m->SetSettings("fr", true, true);
    EXPECT_FALSE(Prefs().HasKey(Settings::kPreferenceKey)); // stored only at pause, quit, destruction
    Engine::ApplicationPause(true);
    EXPECT_EQ(Prefs().GetString(Settings::kPreferenceKey),
              R"({"activeLanguageString":"fr","musicSoundOn":true,"effectSoundOn":true})");
    // With a language chosen, the main menu opens no language screen.
    SceneManager::LoadSceneNow("MainMenuScene");
    // The screen opened on the first load went with its scene, so finding none here means that no
    // new one was made.
    EXPECT_EQ(SceneManager::Find("SetLanguagePanel"), nullptr);
}

TEST_F(SettingsManagerTest, StoredMusicOffMutesAtStartAndUnmuteRestoresTheCreationVolume)
{
    // The current volume and the remembered one are set to the same unusual value. Unmuting must
    // bring back -6, which could not be told from a plain reset if the volume were 0.
    audio->SetVolumeMixerGroup(AudioMixerGroupEnum::MUSIC_GROUP, -6.0f);
    audio->volumeBeforeMuteMusic = -6.0f; // as read at creation
    Prefs().SetString(Settings::kPreferenceKey,
                      R"({"activeLanguageString":"","musicSoundOn":false,"effectSoundOn":true})");
    SettingsManager* m = MakeManager();
    EXPECT_FALSE(m->GetMusicSoundOnSetting());
    EXPECT_EQ(Db(AudioMixerGroupEnum::MUSIC_GROUP), -80.0f);
    // Muting the music must not touch the effects group.
    EXPECT_EQ(Db(AudioMixerGroupEnum::SFX_GROUP), 0.0f);
    audio->UnMuteMixerGroup(AudioMixerGroupEnum::MUSIC_GROUP);
    EXPECT_EQ(Db(AudioMixerGroupEnum::MUSIC_GROUP), -6.0f);
}

TEST_F(SettingsManagerTest, AStoredRecordThatDoesNotParseKeepsTheHeldRecordAndIsNotOverwritten)
{
    Prefs().SetString(Settings::kPreferenceKey, "{broken");
    LogCapture log;
    // Created by hand because the record has to be changed before Start runs, and MakeManager
    // returns only after it.
    GameObject* o = SceneManager::CreateObject("SettingsManager");
    auto* m = o->AddComponent<SettingsManager>();
    m->settings = {"de", false, false}; // as authored in the scene
    Step(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Loading the settings from the preference store failed"));
    // A failed read must leave the whole held record as it was, not a mixture or the defaults. The
    // values differ from the defaults in all three members, so either mistake would show.
    EXPECT_EQ(m->settings, (Settings{"de", false, false}));
    EXPECT_EQ(Prefs().GetString(Settings::kPreferenceKey), "{broken");
}

TEST_F(SettingsManagerTest, APauseBeforeTheStoredRecordIsReadKeepsItAndTheChoiceAfterItIsStored)
{
    // The window reports hidden before the first frame: the pause reaches the manager before its Start.
    const std::string stored = R"({"activeLanguageString":"de","musicSoundOn":false,"effectSoundOn":true})";
    Prefs().SetString(Settings::kPreferenceKey, stored);
    // Created without a frame step, so that the pause below comes before Start.
    GameObject* o = SceneManager::CreateObject("SettingsManager");
    auto* m = o->AddComponent<SettingsManager>();
    // At this moment the manager still holds its defaults. Storing them would replace "de" and the
    // switched-off music with an empty language and music on.
    Engine::ApplicationPause(true);
    Engine::ApplicationPause(false);
    EXPECT_EQ(Prefs().GetString(Settings::kPreferenceKey), stored);
    Step(1);
    EXPECT_EQ(m->settings, (Settings{"de", false, true}));
    // Once the record has been read, saving it without a change must write back the same text.
    Engine::ApplicationQuit();
    EXPECT_EQ(Prefs().GetString(Settings::kPreferenceKey), stored);
    // From here on the player's choice counts, so the next pause must store it in place of the old
    // record.
    m->SetSettings("es", false, true);
    Engine::ApplicationPause(true);
    EXPECT_EQ(Prefs().GetString(Settings::kPreferenceKey),
              R"({"activeLanguageString":"es","musicSoundOn":false,"effectSoundOn":true})");
}

TEST_F(SettingsManagerTest, AnUnreadableStoredRecordIsReplacedOnlyByThePlayersChoice)
{
    Prefs().SetString(Settings::kPreferenceKey, "{broken");
    SettingsManager* m = MakeManager();
    // Pause and quit are both moments for saving, and neither may write while the stored text
    // could not be read and nothing has been chosen.
    Engine::ApplicationPause(true);
    Engine::ApplicationQuit();
    EXPECT_EQ(Prefs().GetString(Settings::kPreferenceKey), "{broken");
    // The call to SetSettings is what allows the unreadable text to be replaced; the pause after
    // it does the writing.
    m->SetSettings("tr", true, false);
    Engine::ApplicationPause(true);
    EXPECT_EQ(Prefs().GetString(Settings::kPreferenceKey),
              R"({"activeLanguageString":"tr","musicSoundOn":true,"effectSoundOn":false})");
}

// SetUp makes the language system first, then the manager, then the panel, because the panel takes
// its languages and its switches from the other two when it starts.
class SettingsPanelTest : public SettingsManagerTest
{
protected:
    void SetUp() override
    {
        SettingsManagerTest::SetUp();
        GameObject* lsObject = SceneManager::CreateObject("LanguageSystem");
        // Kept inactive while its fields are filled in, so that they are already set when the
        // component wakes.
        lsObject->SetActive(false);
        languages = lsObject->AddComponent<game::LanguageSystem>();
        languages->useLocalLanguageFile = true;
        languages->fontIdPair.Add("NotoSans", "NotoSans-Regular");
        lsObject->SetActive(true);
        // Three languages with their own fonts.
        languages->languages.resize(3);
        // The position in this list ties everything together: index 1 is "tr", named "Name-tr",
        // with Style1 leading to Font1. The tests read dropdown values and fonts by that index.
        const char* keys[] = {"en", "tr", "de"};
        for (int i = 0; i < 3; ++i)
        {
            auto& l = languages->languages[static_cast<size_t>(i)];
            l.langKey = keys[i];
            l.langName = std::string("Name-") + keys[i];
            l.fontStyle = std::string("Style") + std::to_string(i);
            languages->fontIdPair.Add(l.fontStyle, std::string("Font") + std::to_string(i));
        }
        // Chosen before the panel exists, and the manager is given the same language below, so
        // both agree when the panel starts.
        languages->SelectLanguage("tr");
        manager = MakeManager();
        manager->SetSettings("tr", true, true);

        GameObject* p = Element("SettingsPanel");
        // Inactive until all buttons, icons and the dropdown are assigned, since the panel uses
        // them as soon as it starts.
        p->SetActive(false);
        panel = p->AddComponent<game::SettingsPanel>();
        // The two icons must be different sprites, or the tests could not tell on from off.
        panel->soundOnIcon = SpriteLibrary::Get("UI/White");
        panel->soundOffIcon = SpriteLibrary::Get("UI/Circle");
        // Makes a button below the panel with an Image, a platform Button and an icon child. The
        // icon is the part the panel swaps when a sound is switched.
        auto button = [&](const char* name)
        {
            GameObject* b = Element(name, p);
            b->AddComponent<Image>();
            b->AddComponent<Button>();
            GameObject* icon = b->AddChild("Icon");
            icon->AddComponent<RectTransform>();
            auto* k = b->AddComponent<KelmGames::UI::KButton>();
            k->IconImage = icon->AddComponent<Image>();
            return k;
        };
        panel->GeneralMusicButton = button("Music");
        panel->EffectMusicButton = button("Effects");
        panel->exitButton = button("Exit");
        GameObject* d = Element("Dropdown", p);
        auto* dropdown = d->AddComponent<game::TmDropDownExtended>();
        GameObject* caption = d->AddChild("Label");
        caption->AddComponent<RectTransform>();
        dropdown->captionText = caption->AddComponent<Text>();
        panel->dropdown = dropdown;
        // Activating the panel and running one frame lets it start with everything in place.
        p->SetActive(true);
        Step(1);
    }

    game::LanguageSystem* languages = nullptr;
    SettingsManager* manager = nullptr;
    game::SettingsPanel* panel = nullptr;
};

TEST_F(SettingsPanelTest, StartFillsTheDropdownAndSelectsTheActiveLanguage)
{
    auto* d = panel->dropdown.get();
    ASSERT_EQ(d->options.size(), 3u);
    EXPECT_EQ(d->options[2].text, "Name-de");
    // "tr" is the second of en, tr and de, so the selected index is 1 and the caption uses Font1.
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(d->captionText->font, "Font1");
    EXPECT_EQ(panel->GeneralMusicButton->IconImage->sprite, panel->soundOnIcon);
}

TEST_F(SettingsPanelTest, TogglesAreHeardAtOnceAndExitHandsTheChoicesOver)
{
    // The press mutes the mixer and changes the icon at once, while the manager's record stays as
    // it was. The panel holds the choice until exit is pressed.
    panel->GeneralMusicButton->Button()->Press();
    EXPECT_EQ(Db(AudioMixerGroupEnum::MUSIC_GROUP), -80.0f);
    EXPECT_EQ(panel->GeneralMusicButton->IconImage->sprite, panel->soundOffIcon);
    EXPECT_TRUE(manager->GetMusicSoundOnSetting()); // not yet
    // Index 2 is "de", so both the active language and the caption font must follow without
    // waiting for exit.
    panel->dropdown->SetValue(2);
    EXPECT_EQ(languages->ActiveLanguage()->langKey, "de");
    EXPECT_EQ(panel->dropdown->captionText->font, "Font2");
    panel->exitButton->Button()->Press();
    // Music was switched once and is off, effects were not touched and stay on, and the language
    // is the one picked in the dropdown.
    EXPECT_EQ(manager->settings, (Settings{"de", false, true}));
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(panel->GeneralMusicButton->Button()->IsInteractable()); // hidden with the panel
}

TEST_F(SettingsPanelTest, OpeningTheListGivesEachItemItsLanguagesFont)
{
    PointerEventData e;
    panel->dropdown->OnPointerClick(e); // opens the list, plays the click, sets the fonts
    // The list is looked up by its path of object names below the dropdown, and it is there only
    // after the click has opened it.
    GameObject* content = panel->dropdown->gameObject()->Find("Dropdown List/Viewport/Content");
    ASSERT_NE(content, nullptr);
    // One item per language, in the same order, so item k must use Font k. The check comes before
    // the loop because the loop reaches for the children by index.
    ASSERT_EQ(content->ChildCount(), 3u);
    for (size_t k = 0; k < 3; ++k)
    {
        EXPECT_EQ(content->Child(k)->GetComponentInChildren<Text>()->font, "Font" + std::to_string(k));
    }
    EXPECT_EQ(Sounds().back(), "ButtonClick");
}

TEST_F(SettingsPanelTest, AMissingListIsReportedAndChangesNothing)
{
    LogCapture log;
    // Called while the dropdown is closed, so there is no list to find. The call must log a
    // warning and return.
    panel->SetFonts();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Dropdown List couldn't be found under dropdown."));
}

TEST_F(SettingsManagerTest, VersionTextShowsTheBuildVersion)
{
    GameObject* o = SceneManager::CreateObject("Version");
    o->AddComponent<RectTransform>();
    auto* text = o->AddComponent<game::KText>();
    o->AddComponent<game::VersionTextUpdater>();
    Step(1);
    EXPECT_EQ(text->text(), "v" + Application::version());
    // Without this check an empty version would pass the line above, with just "v" on both sides.
    EXPECT_FALSE(Application::version().empty());
}

} // namespace
