// The main menu: the continue check, the continue button and its flag, new game through the
// difficulty panel (asked first over whatever is stored), closing it, continuing, and the panels
// opened under the root canvas.
#include "screens/menu/MenuFixture.h"

#include "map/FlagManager.h"
#include "platform/Log.h"

using namespace menu_test;
using namespace platform;

namespace
{

// Runs without the menu fixture, as IsThereContinue is static and needs only the preferences. The
// test therefore installs and replaces the store itself.
TEST(MainMenuContinueCheck, NeedsTheCurrentVersionAndAStoredGame)
{
    struct Case
    {
        const char* name;
        const char* version; // null: key missing
        // A null pointer leaves the key out, GAME is swapped for the full saved text, and anything
        // else is written as it stands, including the four letters null.
        const char* userData;
        bool expected;
    };
    const std::string game = SavedGameText();
    // Each bad record starts as a good one and has a single field changed, so a refusal can only
    // come from that field.
    game::PlayerInfo noDate = SavedGame();
    noDate.date.reset();
    // The rows keep plain pointers into this and the other record strings, so they must stay alive
    // as long as the table is used.
    const std::string undated = game::StoredGameText(&noDate);
    game::PlayerInfo foreign = SavedGame();
    foreign.selectedCountryId = "XXX";
    const std::string unknownCountry = game::StoredGameText(&foreign);
    game::PlayerInfo newer = SavedGame();
    // This changes the version inside the record, while its row still stores 0.02 under the
    // separate key. Both places have to be current for a game to be continued.
    newer.version = "0.03";
    const std::string newerRecord = game::StoredGameText(&newer);
    // The stored version must be exactly 0.02: 0.01 and 0.03 are both refused with a good game
    // beside them. Only the last row has everything and expects true.
    const Case cases[] = {
        {"fresh install", nullptr, nullptr, false},
        {"only a version", "0.02", nullptr, false},
        {"older version", "0.01", "GAME", false},
        {"newer version", "0.03", "GAME", false},
        {"version null", "null", "GAME", false},
        {"empty version", "", "GAME", false},
        {"save is null", "0.02", "null", false},
        {"save cleared", "0.02", "", false},
        {"save cut short", "0.02", "{\"selectedCountryId\":\"TUR\",\"countryHist", false},
        {"record without a country", "0.02", "{\"version\":\"0.02\"}", false},
        {"no date", "0.02", undated.c_str(), false},
        {"a country the game does not have", "0.02", unknownCountry.c_str(), false},
        {"a newer record under the current key", "0.02", newerRecord.c_str(), false},
        {"saved game", "0.02", "GAME", true},
    };
    for (const auto& c : cases)
    {
        // A new empty store for each row, so that a key left out is truly missing and not left
        // over from the row before.
        PreferenceStore::SetCurrent(std::make_unique<MemoryPreferenceStore>());
        if (c.version)
            PreferenceStore::Current().SetString("LastPlayerInfoVersion", c.version);
        // The std::string makes this a comparison of text; two char pointers would be compared by
        // address.
        if (c.userData)
            PreferenceStore::Current().SetString("USERDATA",
                                                 std::string(c.userData) == "GAME" ? game : c.userData);
        EXPECT_EQ(game::MainMenuController::IsThereContinue(), c.expected) << c.name;
    }
    // Leaves an empty store behind, so that the last row's game does not reach later tests.
    PreferenceStore::SetCurrent(std::make_unique<MemoryPreferenceStore>());
}

// Adds nothing to the fixture and only gives these tests a suite name of their own.
class MainMenuTest : public MenuFixture
{
};

TEST_F(MainMenuTest, FreshInstallHidesContinue)
{
    LoadMenu();
    EXPECT_FALSE(menu->continueButton->gameObject()->activeSelf());
    EXPECT_TRUE(menu->newGameButton->gameObject()->activeSelf());
}

TEST_F(MainMenuTest, OlderSaveVersionHidesContinueEvenWithAStoredGame)
{
    SaveGame("0.01");
    LoadMenu();
    EXPECT_FALSE(menu->continueButton->gameObject()->activeSelf());
}

TEST_F(MainMenuTest, ContinueShowsTheLastCountrysFlagOrNoIcon)
{
    auto flag = NamedSprite("TURflag");
    // The second pass simply does not write LastCountry, so it relies on the fixture's SetUp and
    // TearDown to drop the value from the first.
    for (bool storedCountry : {true, false})
    {
        SetUp();
        SaveGame();
        if (storedCountry)
            Prefs().SetString("LastCountry", "TUR");
        // The flags have to exist before the menu loads, because the continue button takes its
        // icon then.
        LoadScene("Persistent",
                  [flag](Scene& s)
                  {
                      auto* flags = s.CreateObject("Flags")->AddComponent<game::FlagManager>();
                      flags->flagData = {game::CountryFlag{"TUR", "tr", flag, true}};
                  });
        LoadMenu();
        auto* button = menu->continueButton.get();
        // The button shows in both passes: without a known last country the game can still be
        // continued and only the icon is missing.
        ASSERT_TRUE(button->gameObject()->activeSelf());
        if (storedCountry)
        {
            EXPECT_EQ(button->IconSprite, flag);
            EXPECT_TRUE(button->IconImage->enabled());
        }
        else
        {
            EXPECT_EQ(button->IconSprite, nullptr);
            // The image component is switched off as well, so that no blank picture is drawn where
            // the flag would be.
            EXPECT_FALSE(button->IconImage->enabled());
        }
        TearDown();
    }
}

TEST_F(MainMenuTest, ContinueLoadsTheGameSceneKeepingTheSave)
{
    SaveGame();
    LoadMenu();
    Click(menu->continueButton.get());
    Step(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GameScene");
    // Counts loads as well as checking the name, since a scene loaded twice would end with the
    // same active name.
    EXPECT_EQ(gameSceneLoads, 1);
    EXPECT_EQ(Prefs().GetString("USERDATA"), SavedGameText());
}

TEST_F(MainMenuTest, NewGameThenPlayClearsTheSaveAndLoadsTheGame)
{
    SaveGame();
    // Difficulty 0 is EASY, which is open without any win, so Play works here with no achievements
    // set up.
    Prefs().SetInt("difficulty", 0);
    LoadMenu();
    Click(menu->newGameButton.get());
    Step(2);
    EXPECT_FALSE(menuPanel->isOpen());
    EXPECT_TRUE(difficultyPanel->isOpen());
    Click(difficulty->playButton.get());
    // Cleared before the game scene loads: the old game is gone even if no country is chosen.
    EXPECT_EQ(Prefs().GetString("USERDATA"), "");
    // An empty save text counts as no game, so the clearing alone is enough to withdraw the
    // continue offer.
    EXPECT_FALSE(game::MainMenuController::IsThereContinue());
    Step(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GameScene");
}

TEST_F(MainMenuTest, ClosingTheDifficultyPanelRestoresTheMenuAndClearsNothing)
{
    SaveGame();
    Prefs().SetInt("difficulty", 0);
    LoadMenu();
    Click(menu->newGameButton.get());
    Step(2);
    // Leaves by the close button and not by Play. Opening the panel must not have touched the
    // save, which is why the full text is compared below.
    Click(difficulty->closeButton.get());
    Step(2);
    EXPECT_TRUE(menuPanel->isOpen());
    EXPECT_FALSE(difficultyPanel->isOpen());
    EXPECT_EQ(Prefs().GetString("USERDATA"), SavedGameText());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenuScene");
    EXPECT_EQ(gameSceneLoads, 0);
}

// Whatever is stored is asked about before a new game replaces it: a game that can be continued,
// and one that cannot (cut short, of a newer version), whose card tells why. No keeps it.
TEST_F(MainMenuTest, NewGameAsksBeforeItReplacesWhateverIsStored)
{
    game::PlayerInfo newer = SavedGame();
    newer.version = "0.03";
    struct Case
    {
        const char* name;
        std::optional<std::string> version; // LastPlayerInfoVersion; none: missing
        std::optional<std::string> stored;  // USERDATA; none: missing
        // True whenever USERDATA holds any text at all, readable or not. Only a missing or empty
        // value starts a new game without a question.
        bool asked;
        bool kept; // the stored game cannot be continued: the card shows, the question says so
        game::StoredGameProblem problem;
    };
    // Half of the text ends in the middle of the JSON, which is what makes it count as cut short.
    const std::string cut = SavedGameText().substr(0, SavedGameText().size() / 2);
    // A missing version key alone does not make the game a kept one: it is asked about, but no
    // card shows. The last row is complete JSON, yet 1e39 is above the largest float, about
    // 3.4e38, so it is Damaged and not CutShort. The unclosed array is CutShort though it never
    // was a game.
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, false, false, game::StoredGameProblem::None},
        {"a cleared save", "0.02", "", false, false, game::StoredGameProblem::None},
        {"a game", "0.02", SavedGameText(), true, false, game::StoredGameProblem::None},
        {"a game without its version key", std::nullopt, SavedGameText(), true, false,
         game::StoredGameProblem::None},
        {"a cut-short game", "0.02", cut, true, true, game::StoredGameProblem::CutShort},
        {"a game of a newer version", "0.03", game::StoredGameText(&newer), true, true,
         game::StoredGameProblem::NewerVersion},
        {"text that is not a game", "0.02", "[1,2", true, true, game::StoredGameProblem::CutShort},
        {"a number out of range", "0.02",
         R"({"selectedCountryId":"TUR","economicalInfoHistory":[{"totalMoney":1e39}]})", true, true,
         game::StoredGameProblem::Damaged},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.version)
            Prefs().SetString("LastPlayerInfoVersion", *c.version);
        if (c.stored)
            Prefs().SetString("USERDATA", *c.stored);
        int asked = 0;
        bool askedKept = false;
        int cards = 0;
        // Holds the Yes answer until the test wants to give it. Leaving it uncalled is the same as
        // answering No.
        std::function<void()> proceed;
        // The first hook, for the difficulty manager, stays empty; the second replaces the menu's
        // question and card with counters. They capture this round's locals by reference, so the
        // menu must be torn down before the round ends.
        LoadMenu({},
                 [&](game::MainMenuController& m)
                 {
                     m.confirmNewGame = [&](std::function<void()> p, bool kept)
                     {
                         ++asked;
                         askedKept = kept;
                         proceed = std::move(p);
                     };
                     m.showKeptGame = [&](const game::StoredGameCheck& stored)
                     {
                         ++cards;
                         EXPECT_EQ(stored.problem, c.problem);
                     };
                 });
        // Checked before any click: the card belongs to loading the menu and shows once, not in
        // answer to New Game.
        EXPECT_EQ(cards, c.kept ? 1 : 0);
        // A kept game must not offer Continue. For the other rows this line demands nothing.
        EXPECT_FALSE(menu->continueButton->gameObject()->activeSelf() && c.kept);
        Click(menu->newGameButton.get());
        Step(1);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        EXPECT_EQ(askedKept, c.kept);
        // Either the question or the panel follows the click, never both. An asked row opens the
        // panel only after proceed is called.
        EXPECT_EQ(difficultyPanel->isOpen(), !c.asked);
        // The default text "missing" tells a key that is absent from one that holds an empty
        // string.
        if (c.asked)
        {
            // No: nothing happens, the stored game stays byte for byte.
            EXPECT_EQ(Prefs().GetString("USERDATA", "missing"), c.stored.value_or("missing"));
            // Yes: the difficulty panel, and Play replaces it.
            proceed();
            Step(1);
            EXPECT_TRUE(difficultyPanel->isOpen());
            EXPECT_FALSE(menuPanel->isOpen());
            Click(difficulty->playButton.get());
            // Play leaves the key in place with an empty value, otherwise the default would come
            // back. This holds for unreadable and newer games too, once the player has said yes.
            EXPECT_EQ(Prefs().GetString("USERDATA", "missing"), "");
        }
        TearDown();
    }
}

TEST_F(MainMenuTest, SettingsOpenUnderTheRootCanvas)
{
    LoadMenu();
    KelmGames::UI::Panel* shown = nullptr;
    // A builder that runs when the panel is asked for, so shown stays null until the settings
    // button is clicked.
    menu->settingsPanelGO = [&](GameObject& o)
    {
        Element(o);
        shown = o.AddComponent<KelmGames::UI::Panel>();
        // Starts closed, so that being open at the end proves the menu opened it.
        shown->panelState = KelmGames::UI::PanelState::Close;
    };
    Click(menu->settingsButton.get());
    Step(1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->gameObject()->parent(), canvas);
    EXPECT_TRUE(shown->isOpen());
}

TEST_F(MainMenuTest, RootCanvasIsTheOuterCanvasOrTheMenuItselfWithAWarning)
{
    LoadMenu();
    auto* inner = canvas->AddChild("Inner");
    inner->AddComponent<RectTransform>();
    // A second canvas between the menu and the root, so that stopping at the nearest canvas would
    // give Inner and fail.
    inner->AddComponent<Canvas>();
    auto* nested = inner->AddChild("NestedMenu");
    Element(*nested);
    auto* nestedMenu = nested->AddComponent<game::MainMenuController>();
    EXPECT_EQ(nestedMenu->GetRootCanvasTransform(), canvas);

    // Has no canvas above it, so the search finds nothing and the menu's own object is returned
    // instead.
    auto* loose = SceneManager::ActiveScene()->CreateObject("LooseMenu");
    auto* looseMenu = loose->AddComponent<game::MainMenuController>();
    // Must exist before the call it listens to, and comes after the nested check so that only the
    // loose menu's warning is looked at.
    LogCapture log;
    EXPECT_EQ(looseMenu->GetRootCanvasTransform(), loose);
    // LooseMenu in the expected text is the object's name. The text stops after "Error message: ",
    // so whatever detail follows is left open.
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Error occurred while trying to get root canvas transform of "
                             "parents. Now returning the transform of LooseMenu Error message: "));
}

} // namespace
