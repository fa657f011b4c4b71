// The difficulty panel: the unlocking rule, the stored difficulty and its fallback, the selected
// look of the buttons, the locked description popup, and Play storing the choice.
#include "screens/menu/MenuFixture.h"

using namespace menu_test;
using namespace platform;
using game::GameDifficulty;

namespace
{

// Index order must match the numeric values of GameDifficulty and the order of the buttons, since
// loops below use one index for all three. Index 2 gives the object name DifficultyButton_HARD and
// the text key ${Difficulty_HARD}.
const char* const kNames[] = {"EASY", "MEDIUM", "HARD", "INSANE", "DOOMSDAY"};

// The name follows the prefix with no separator, unlike the Difficulty_ and DifficultyLockedDesc_
// keys: EASY gives ${Achievement_WinDifficultyEASY}. A title spelled otherwise in the unlocked set
// would match no difficulty.
std::string WinTitle(const char* name)
{
    return std::string("${Achievement_WinDifficulty") + name + "}";
}

class DifficultySelectionTest : public MenuFixture
{
protected:
    // Asks the live buttons on each call, so the answer is the state at that moment and can be
    // compared before and after a change. LoadMenu must have run first. True means locked.
    std::vector<bool> Locks() const
    {
        std::vector<bool> out;
        for (int i = 0; i < 5; ++i)
            out.push_back(Button(i)->IsLocked());
        return out;
    }
};

TEST_F(DifficultySelectionTest, ButtonsComeInEnumerationOrderWithTheirSprites)
{
    LoadMenu();
    // An ASSERT, because the loop below indexes five buttons and must not run with fewer.
    ASSERT_EQ(difficulty->difficultyButtons.size(), 5u);
    for (int i = 0; i < 5; ++i)
    {
        auto* b = Button(i);
        EXPECT_EQ(b->gameObject()->name, std::string("DifficultyButton_") + kNames[i]);
        EXPECT_EQ(static_cast<int>(b->Difficulty()), i);
        EXPECT_EQ(b->activeSprite->name, "active" + std::to_string(i));
        EXPECT_EQ(b->passiveSprite->name, "passive" + std::to_string(i));
        // Open buttons carry the lock sprite too. What hides it on them is the icon colour,
        // checked in the next test.
        EXPECT_EQ(b->Button()->IconSprite, lockSprite);
    }
}

TEST_F(DifficultySelectionTest, EachDifficultyNeedsTheWinOfTheOneBelow)
{
    struct Case
    {
        const char* name;
        std::set<std::string> unlockedTitles;
        bool lockSystem;
        std::vector<bool> locks;
    };
    // A button opens only through the win directly below it. With only HARD won, INSANE opens,
    // while MEDIUM still lacks the EASY win and HARD lacks the MEDIUM win, which gives false,
    // true, true, false, true. EASY has nothing below it and stays open in each row.
    const Case cases[] = {
        {"no achievements", {}, true, {false, true, true, true, true}},
        {"easy won", {WinTitle("EASY")}, true, {false, false, true, true, true}},
        {"hard won only", {WinTitle("HARD")}, true, {false, true, true, false, true}},
        {"all won",
         {WinTitle("EASY"), WinTitle("MEDIUM"), WinTitle("HARD"), WinTitle("INSANE")},
         true,
         {false, false, false, false, false}},
        {"doomsday's own win unlocks nothing", {WinTitle("DOOMSDAY")}, true, {false, true, true, true, true}},
        {"lock system off", {}, false, {false, false, false, false, false}},
    };
    for (const auto& c : cases)
    {
        // GoogleTest already runs SetUp before the body and TearDown after it, so the fixture has
        // to bear repeated pairs. Each row gets its own menu this way.
        SetUp();
        // Set before LoadMenu, so the locks are right as soon as the menu is up.
        unlocked = std::make_shared<std::set<std::string>>(c.unlockedTitles);
        bool lockSystem = c.lockSystem;
        LoadMenu([lockSystem](game::SelectDifficultyManager& m)
                 { m.difficultyLockSystemActive = lockSystem; });
        EXPECT_EQ(Locks(), c.locks) << c.name;
        // An open button's icon is fully transparent, so the lock state shows in the colour and
        // not in the sprite.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Button(i)->Button()->IconNormalColor,
                      c.locks[i] ? game::DifficultyButton::kLockedIconColor : Color::Clear())
                << c.name << " " << kNames[i];
        TearDown();
    }
}

TEST_F(DifficultySelectionTest, WithoutAnAchievementSystemOnlyEasyIsOpen)
{
    // Here unlocked is not assigned at all, while the "no achievements" row above hands over an
    // empty set. Both must end in the same locks.
    LoadMenu();
    EXPECT_EQ(Locks(), (std::vector<bool>{false, true, true, true, true}));
    EXPECT_EQ(difficulty->difficulty, GameDifficulty::EASY);
}

TEST_F(DifficultySelectionTest, LockSystemSwitchedOffAndOnReevaluates)
{
    LoadMenu();
    // The menu is not reloaded between the two calls, so the setter itself has to bring the
    // existing buttons up to date in both directions.
    difficulty->SetDifficultyLockSystemActive(false);
    EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, false, false}));
    difficulty->SetDifficultyLockSystemActive(true);
    EXPECT_EQ(Locks(), (std::vector<bool>{false, true, true, true, true}));
}

TEST_F(DifficultySelectionTest, StoredDifficultyIsPreselectedUnlessLocked)
{
    struct Case
    {
        int stored;
        bool allUnlocked;
        GameDifficulty expected;
    };
    // Stored 2 means HARD, which falls back to EASY while its lock is closed and is kept once the
    // wins are there. 9 and -1 lie outside 0 to 4 and fall back to EASY even with everything
    // unlocked.
    const Case cases[] = {
        {2, false, GameDifficulty::EASY},    {2, true, GameDifficulty::HARD},
        {4, true, GameDifficulty::DOOMSDAY}, {0, true, GameDifficulty::EASY},
        {9, true, GameDifficulty::EASY},     {-1, true, GameDifficulty::EASY},
    };
    for (const auto& c : cases)
    {
        SetUp();
        // Written before LoadMenu, because the preselection is made from the stored value while
        // the menu loads.
        Prefs().SetInt("difficulty", c.stored);
        if (c.allUnlocked)
            unlocked = std::make_shared<std::set<std::string>>(std::set<std::string>{
                WinTitle("EASY"), WinTitle("MEDIUM"), WinTitle("HARD"), WinTitle("INSANE")});
        LoadMenu();
        EXPECT_EQ(difficulty->difficulty, c.expected) << c.stored << " " << c.allUnlocked;
        // The manager's field and the button's own flag are separate, so both are checked to
        // agree.
        EXPECT_TRUE(Button(static_cast<int>(c.expected))->IsSelected());
        TearDown();
    }
}

TEST_F(DifficultySelectionTest, SelectionDrawsTheChosenButtonYellowAndActive)
{
    // The EASY win opens MEDIUM. Without it the click below would show a popup and select nothing.
    unlocked = std::make_shared<std::set<std::string>>(std::set<std::string>{WinTitle("EASY")});
    LoadMenu();
    ClickDifficulty(1);
    EXPECT_EQ(difficulty->difficulty, GameDifficulty::MEDIUM);
    for (int i = 0; i < 5; ++i)
    {
        auto* b = Button(i);
        auto* k = b->Button();
        std::string key = std::string("${Difficulty_") + kNames[i] + "}";
        bool selected = i == 1;
        EXPECT_EQ(b->IsSelected(), selected) << kNames[i];
        // The colour tag goes in front of the key and is not closed, so index 1 reads
        // <color=yellow>${Difficulty_MEDIUM}. Locked buttons 2 to 4 must look like any other
        // unselected button.
        EXPECT_EQ(k->ComponentText, selected ? "<color=yellow>" + key : key) << kNames[i];
        EXPECT_EQ(k->BackgroundSprite, selected ? b->activeSprite : b->passiveSprite) << kNames[i];
        EXPECT_EQ(k->NormalColor, selected ? Color::White() : game::DifficultyButton::kPassiveColor)
            << kNames[i];
    }
}

TEST_F(DifficultySelectionTest, LockedClickShowsItsDescriptionForOneSecondAndKeepsTheSelection)
{
    unlocked = std::make_shared<std::set<std::string>>(std::set<std::string>{WinTitle("EASY")});
    LoadMenu();
    // Moves the selection off EASY first, so that keeping it can be told from falling back to the
    // default.
    ClickDifficulty(1);
    ClickDifficulty(2);
    EXPECT_EQ(difficulty->difficulty, GameDifficulty::MEDIUM);
    EXPECT_TRUE(Button(1)->IsSelected());
    EXPECT_FALSE(Button(2)->IsSelected());
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(difficulty->lastDescription.get(), popups[0]);
    auto* text = popups[0]->gameObject()->GetComponentInChildren<game::KText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->orjinalData, "${DifficultyLockedDesc_HARD}");
    Step(1);
    EXPECT_TRUE(popups[0]->isOpen());

    // The cast drops any part of a frame. The popup has now lived about 0.9 seconds and must still
    // be there; the further 0.2 takes it past one second.
    Step(static_cast<int>(0.9f / kFrame));
    // Stops the test if the popup is already gone, since popups[0] would then point to a destroyed
    // panel.
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_TRUE(popups[0]->isOpen());
    Step(static_cast<int>(0.2f / kFrame));
    EXPECT_TRUE(Popups().empty()); // hidden and destroyed
    EXPECT_EQ(difficulty->difficulty, GameDifficulty::MEDIUM);
}

TEST_F(DifficultySelectionTest, ANewLockedClickReplacesThePreviousPopup)
{
    LoadMenu();
    // With no wins both INSANE and DOOMSDAY are locked, so each of the two clicks asks for a popup
    // of its own.
    ClickDifficulty(3);
    Step(2);
    ClickDifficulty(4);
    Step(2);
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->gameObject()->GetComponentInChildren<game::KText>()->orjinalData,
              "${DifficultyLockedDesc_DOOMSDAY}");
    // The description of EASY is never shown.
    difficulty->ShowDescriptionPanel(0);
    Step(1);
    EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(DifficultySelectionTest, PopupOfARightHandButtonOpensLeftwards)
{
    LoadMenu();
    // A pivot of 0.1 makes the popup reach mostly to the right: on a width of 400, 40 lies left of
    // the anchor point and 360 right. The mirrored 0.9 swaps the two. DestroyOnHide lets a
    // replaced popup leave the scene, so each round counts one.
    difficulty->lockedDescriptionTemplate = [](GameObject& o)
    {
        Element(o, {400, 120})->GetComponent<RectTransform>()->pivot = {0.1f, 0.5f};
        o.AddComponent<KelmGames::UI::Panel>()->DestroyOnHide = true;
    };
    struct Case
    {
        int index;
        float x;
        float pivot;
    };
    // Buttons at negative x keep the template's pivot and those at positive x get 1 - 0.1 = 0.9.
    // The rows mix the order, so a mirrored pivot must not carry over to the next popup.
    const Case cases[] = {{1, -600.0f, 0.1f}, {3, 100.0f, 0.9f}, {4, 600.0f, 0.9f}, {2, -100.0f, 0.1f}};
    for (const auto& c : cases)
    {
        auto* button = Button(c.index)->gameObject();
        button->localPosition = {c.x, 40.0f, 0.0f};
        ClickDifficulty(c.index);
        Step(1);
        auto popups = Popups();
        ASSERT_EQ(popups.size(), 1u) << c.index;
        auto* popup = popups[0]->gameObject();
        EXPECT_FLOAT_EQ(popup->GetComponent<RectTransform>()->pivot.x, c.pivot) << c.index;
        // The popup sits exactly on the button on either side, so the pivot alone decides which
        // way it opens.
        EXPECT_FLOAT_EQ(popup->position().x, button->position().x) << c.index;
        EXPECT_FLOAT_EQ(popup->position().y, button->position().y) << c.index;
    }
}

TEST_F(DifficultySelectionTest, AnAchievementUnlockedWhileThePanelExistsOpensTheNextDifficultyAtOnce)
{
    // The test keeps a pointer to the same set that the fixture uses, so a later insert is seen
    // without loading the menu again.
    unlocked = std::make_shared<std::set<std::string>>();
    LoadMenu();
    EXPECT_TRUE(Button(1)->IsLocked());
    unlocked->insert(WinTitle("EASY"));
    // Inserting into the set notifies nobody, so the handler is called by hand. It must refresh
    // the locks of buttons that already exist.
    difficulty->OnAchievementUnlocked();
    EXPECT_FALSE(Button(1)->IsLocked());
    ClickDifficulty(1);
    EXPECT_EQ(difficulty->difficulty, GameDifficulty::MEDIUM);
}

TEST_F(DifficultySelectionTest, PlayStoresTheChoiceThenRunsThePlayAction)
{
    unlocked =
        std::make_shared<std::set<std::string>>(std::set<std::string>{WinTitle("EASY"), WinTitle("MEDIUM")});
    LoadMenu();
    // Starts at a value that is no difficulty, so an action that never runs cannot pass for a
    // stored choice.
    int stored = -1;
    // Reads the preference from inside the action, which pins the order: had Play run the action
    // before storing, this would not see 2.
    difficulty->OnPlayAction = [&] { stored = game::SelectDifficultyManager::GetStoredGameDifficulty(); };
    ClickDifficulty(2);
    Click(difficulty->playButton.get());
    EXPECT_EQ(stored, 2);
    EXPECT_EQ(Prefs().GetInt("difficulty"), 2);
}

} // namespace

namespace
{

// The menu map follows the difficulty the player looks at and goes back to the stored one on Close.
TEST_F(DifficultySelectionTest, TheMenuMapFollowsTheDifficultyLookedAtAndTheStoredOneOnClose)
{
    Prefs().SetInt("difficulty", 1);
    // All four wins are needed so that the stored MEDIUM is not replaced by EASY and the click on
    // INSANE is accepted.
    unlocked = std::make_shared<std::set<std::string>>(
        std::set<std::string>{WinTitle("EASY"), WinTitle("MEDIUM"), WinTitle("HARD"), WinTitle("INSANE")});
    game::MenuMapAnimation* map = nullptr;
    LoadMenu(
        [&map](game::SelectDifficultyManager& manager)
        {
            GameObject* o = SceneManager::CreateObject("MenuMap");
            o->AddComponent<RectTransform>();
            map = o->AddComponent<game::MenuMapAnimation>();
            // One phase for each difficulty, so that values 0 to 4 all have one. The colours can
            // be equal because only Value is checked.
            for (int i = 0; i < 5; ++i)
                map->phases.push_back({Color::White(), Color::Black(), 1.0f});
            manager.menuMapAnimation = map;
        });
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Value(), 1);
    // Selecting moves the map without storing anything; only Play stores. That is why Close can go
    // back to 1.
    difficulty->OnClick(3);
    EXPECT_EQ(map->Value(), 3);
    difficulty->Close();
    EXPECT_EQ(map->Value(), 1);
}

} // namespace
