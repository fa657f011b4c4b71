// MenuFixture: a headless main menu: the menu panel with its four buttons, the difficulty panel with
// its button and popup templates, an audio manager with silent clips, and a stand-in game scene.
#pragma once

#include "support/HeadlessFixture.h"

#include "audio/AudioManager.h"
#include "l10n/KText.h"
#include "platform/audio/AudioMixer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "screens/menu/DifficultyButton.h"
#include "screens/menu/MainMenuController.h"
#include "screens/menu/SelectDifficultyManager.h"
#include "state/SamplePlayerInfo.h"
#include "state/SaveFormat.h"
#include "ui/KButton.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace menu_test
{

// A UI element with what a Panel needs.
inline platform::GameObject* Element(platform::GameObject& o, platform::Vector2 size = {200, 100})
{
    // Size goes in width, height order, 200 by 100 when the caller gives none. The calls here that
    // build a panel add KelmGames::UI::Panel only after Element has run, so these three components
    // are already there.
    o.AddComponent<platform::RectTransform>()->sizeDelta = size;
    o.AddComponent<platform::CanvasGroup>();
    o.AddComponent<platform::LayoutElement>();
    return &o;
}

// A toolkit button with a background, an icon child and a text child.
inline KelmGames::UI::KButton* MakeKButton(platform::GameObject& o)
{
    // Takes Element's default size of 200 by 100, since no size is passed.
    Element(o);
    auto* bg = o.AddComponent<platform::Image>();
    auto* button = o.AddComponent<platform::Button>();
    // One Image serves both as the platform button's target graphic and as the toolkit button's
    // background, so a change made through either shows on the same graphic.
    button->targetGraphic = bg;
    auto* k = o.AddComponent<KelmGames::UI::KButton>();
    k->BackgroundImage = bg;
    // Icon and text each get a child object with its own RectTransform, so they can be placed or
    // hidden apart from the background.
    auto* icon = o.AddChild("Icon");
    icon->AddComponent<platform::RectTransform>();
    k->IconImage = icon->AddComponent<platform::Image>();
    auto* text = o.AddChild("Text");
    text->AddComponent<platform::RectTransform>();
    k->TextMesh = text->AddComponent<game::KText>();
    return k;
}

// Each call makes a new sprite that has a name and no picture. Two sprites of the same name are
// still different pointers, so a test that compares pointers must keep the one it handed out.
inline platform::SpritePtr NamedSprite(const std::string& name)
{
    auto s = std::make_shared<platform::Sprite>();
    s->name = name;
    return s;
}

// The text of a small saved game.
// A saved game of one of the shipped countries (the menu checks the country against the roster).
inline game::PlayerInfo SavedGame()
{
    game::PlayerInfo info = testing_support::MakeSamplePlayerInfo(2, 3, 0);
    // The country id is held in three places: the selection, the history and each older case
    // record. All three are rewritten, or the saved game would name two different countries.
    info.selectedCountryId = "TUR";
    // Only the history at index 0 is renamed, so the sample must contain at least one history.
    info.countryHistories[0]._id = "TUR";
    auto& records = info.countryHistories[0].olderCaseInfos;
    for (size_t i = 0; i < records.size(); ++i)
    {
        // This is a copy, so changing it alone would leave the list as it was. Set puts the
        // changed record back under the same index.
        game::CountryCaseInfo record = records[i];
        record._id = "TUR";
        records.Set(i, record);
    }
    return info;
}

// The text comes from StoredGameText, the same function the game code offers for it, so the
// fixture holds no second description of the format. It takes a pointer, hence the named local.
inline std::string SavedGameText()
{
    game::PlayerInfo info = SavedGame();
    return game::StoredGameText(&info);
}

// A test sets what it needs first (unlocked, a saved game), then calls LoadMenu, which builds the
// scene, runs one frame and fills the pointers below. After that the test acts through Click or
// ClickDifficulty and reads the result from the panels, Popups or gameSceneLoads.
class MenuFixture : public testing_support::HeadlessFixture
{
protected:
    // These raw pointers refer to objects of the loaded scene and do not own them. They are null
    // until LoadMenu has run, and a second LoadMenu overwrites them.
    game::MainMenuController* menu = nullptr;
    game::SelectDifficultyManager* difficulty = nullptr;
    KelmGames::UI::Panel* menuPanel = nullptr;
    KelmGames::UI::Panel* difficultyPanel = nullptr;
    platform::GameObject* canvas = nullptr;
    // Parent handed to the difficulty manager for its buttons. Popups searches the direct children
    // of this same object.
    platform::GameObject* buttonRow = nullptr;
    game::AudioManager* audio = nullptr;
    // Titles of the unlocked achievements; null: no achievement system.
    std::shared_ptr<std::set<std::string>> unlocked;
    int gameSceneLoads = 0;
    // Made once per fixture and shared by all difficulty buttons, so a test can compare a shown
    // sprite with this pointer.
    platform::SpritePtr lockSprite = NamedSprite("lock");

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        // The mixer is reached through a static accessor, so volumes changed by an earlier test
        // would otherwise still be in force here.
        platform::AudioMixer::Main().Reset();
        // The builder captures this fixture to count the load, so it may only run while the
        // fixture is alive. The single root object is enough to tell that the scene was built.
        platform::SceneManager::RegisterScene("GameScene",
                                              [this](platform::Scene& s)
                                              {
                                                  ++gameSceneLoads;
                                                  s.CreateObject("GameRoot");
                                              });
    }

    // Only the fields are filled in and no sound data is read here. The name "ButtonClick", for
    // example, gives the file "ButtonClick.wav".
    static std::shared_ptr<platform::AudioClip> Clip(const std::string& name)
    {
        auto clip = std::make_shared<platform::AudioClip>();
        clip->name = name;
        clip->file = name + ".wav";
        clip->length = 100.0f;
        return clip;
    }

    // The table gets clips for the listed names and no others, so a test whose code plays a
    // further sound has to add that name to the list.
    void AddAudio(platform::Scene& s, const std::vector<std::string>& sounds)
    {
        auto* object = s.CreateObject("AudioManager");
        auto table = std::make_shared<game::ScriptableSounds>();
        for (const auto& name : sounds)
            table->SetClip(name, Clip(name));
        object->AddComponent<game::AudioManager>()->audioClipsSO = table;
    }

    // Makes one sprite per difficulty, with the list index equal to the number in the name: the
    // prefix "active" gives active0, active1 and so on up to kDifficultyCount - 1.
    std::vector<platform::SpritePtr> Sprites(const std::string& prefix)
    {
        std::vector<platform::SpritePtr> out;
        for (int i = 0; i < game::SelectDifficultyManager::kDifficultyCount; ++i)
            out.push_back(NamedSprite(prefix + std::to_string(i)));
        return out;
    }

    // Builds the menu scene; `configure` runs on the difficulty manager and `configureMenu` on the
    // menu before they wake.
    void LoadMenu(std::function<void(game::SelectDifficultyManager&)> configure = {},
                  std::function<void(game::MainMenuController&)> configureMenu = {})
    {
        // Both lists are made outside the builder and captured by value. The button template,
        // which stays stored on the manager after this call has returned, therefore has its own
        // copies.
        auto active = Sprites("active");
        auto passive = Sprites("passive");
        LoadScene("MainMenuScene",
                  [&, active, passive](platform::Scene& s)
                  {
                      AddAudio(s, {"ButtonClick", "PopupOpen", "PopupClose"});
                      canvas = s.CreateObject("MainCanvas");
                      canvas->AddComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
                      canvas->AddComponent<platform::Canvas>();

                      auto* menuObject = Element(*canvas->AddChild("MainMenu"), {1920, 1080});
                      menuPanel = menuObject->AddComponent<KelmGames::UI::Panel>();
                      menu = menuObject->AddComponent<game::MainMenuController>();
                      menu->newGameButton = MakeKButton(*menuObject->AddChild("NewGameButton"));
                      menu->continueButton = MakeKButton(*menuObject->AddChild("ContinueButton"));
                      menu->settingsButton = MakeKButton(*menuObject->AddChild("SettingsButton"));
                      menu->achievementsButton = MakeKButton(*menuObject->AddChild("AchievementsButton"));

                      auto* panelObject = Element(*canvas->AddChild("DifficultyPanel"), {1600, 900});
                      difficultyPanel = panelObject->AddComponent<KelmGames::UI::Panel>();
                      // Set while the scene is still being built, so the difficulty panel wakes
                      // closed and the menu panel is the one on show.
                      difficultyPanel->panelState = KelmGames::UI::PanelState::Close;
                      difficulty = panelObject->AddComponent<game::SelectDifficultyManager>();
                      buttonRow = panelObject->AddChild("Buttons");
                      buttonRow->AddComponent<platform::RectTransform>()->sizeDelta = {1500, 200};
                      difficulty->difficultyButtonParent = buttonRow;
                      // The manager applies this template to a bare object to make a difficulty
                      // button, so the template has to add the whole toolkit button as well as the
                      // DifficultyButton.
                      difficulty->difficultyButtonTemplate = [this, active, passive](platform::GameObject& o)
                      {
                          MakeKButton(o);
                          auto* b = o.AddComponent<game::DifficultyButton>();
                          b->activeSpriteList = active;
                          b->passiveSpriteList = passive;
                          // Read through this at the moment the template runs, unlike the two
                          // lists, which were copied. A test that replaces lockSprite before the
                          // buttons are made gets its own sprite.
                          b->lockSprite = lockSprite;
                      };
                      difficulty->lockedDescriptionTemplate = [](platform::GameObject& o)
                      {
                          Element(o, {400, 120});
                          // A popup destroys itself once hidden, which is why Popups also checks
                          // IsDestroyed before it counts a child as live.
                          o.AddComponent<KelmGames::UI::Panel>()->DestroyOnHide = true;
                          auto* text = o.AddChild("Text");
                          text->AddComponent<platform::RectTransform>();
                          text->AddComponent<game::KText>();
                      };
                      difficulty->playButton = MakeKButton(*panelObject->AddChild("PlayButton"));
                      difficulty->closeButton = MakeKButton(*panelObject->AddChild("CloseButton"));
                      // Must be set before LoadMenu to have an effect. The lambda shares ownership
                      // of the set, so a title inserted after loading is seen by the next query;
                      // with a null pointer the hook is left as it was.
                      if (unlocked)
                          difficulty->achievementUnlockedState = [set = unlocked](const std::string& title)
                          { return set->count(title) > 0; };
                      // An empty std::function throws when called, so the default arguments must
                      // be tested for. Both hooks run last and can replace anything wired above.
                      if (configure)
                          configure(*difficulty);
                      if (configureMenu)
                          configureMenu(*menu);
                  });
        // The audio manager's instance is read only after this first frame has run.
        Step(1);
        audio = game::AudioManager::Instance();
    }

    game::DifficultyButton* Button(int index) const { return difficulty->ButtonAt(index); }

    static void Click(KelmGames::UI::KButton* b)
    {
        // A fatal assertion leaves only the function it stands in. On null the test is marked as
        // failed and the press is skipped, but the calling test carries on.
        ASSERT_NE(b, nullptr);
        b->Button()->Press();
    }
    // The index must belong to a button that exists, because the DifficultyButton is dereferenced
    // before Click makes its null check.
    void ClickDifficulty(int index) { Click(Button(index)->Button()); }

    // The live locked-description popups under the button row.
    std::vector<KelmGames::UI::Panel*> Popups() const
    {
        std::vector<KelmGames::UI::Panel*> out;
        for (auto& child : buttonRow->children())
            if (child->name == "LockedDescription" && !child->IsDestroyed())
                if (auto* p = child->GetComponent<KelmGames::UI::Panel>())
                    out.push_back(p);
        return out;
    }

    // The version and the text are separate entries, so a test can pair a good text with another
    // version, or the default version with other data. The default text is built anew for each
    // call that leaves it out.
    void SaveGame(const std::string& version = "0.02", const std::string& data = SavedGameText())
    {
        Prefs().SetString("LastPlayerInfoVersion", version);
        Prefs().SetString("USERDATA", data);
    }
};

} // namespace menu_test
