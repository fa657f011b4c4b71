// The achievement screens in the real scenes: the main menu's achievements panel (the two lists, the
// card tints, the description popup mirrored on the right half and gone after 1.5 s, a locked card's
// progress), a win on EASY that opens MEDIUM at once and again after a restart on the same store, and
// a win's toasts that wait for its game over panel to go.
#include "support/HeadlessFixture.h"
#include "support/RectOverlap.h"

#include "achievements/AchievementButton.h"
#include "achievements/AchievementCardHolder.h"
#include "achievements/AchievementManager.h"
#include "achievements/AchievementPanel.h"
#include "achievements/AchievementToaster.h"
#include "achievements/AchievementWonToast.h"
#include "app/game/GameScene.h"
#include "app/menu/MainMenuScene.h"
#include "flow/GameEventManager.h"
#include "flow/GameManager.h"
#include "platform/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"
#include "screens/menu/CountrySelectionController.h"
#include "screens/menu/SelectDifficultyManager.h"
#include "state/PlayerInfoSystem.h"
#include "state/rules/DecisionRules.h"

#include <gtest/gtest.h>

using namespace platform;

namespace
{

std::chrono::sys_days Day()
{
    return std::chrono::sys_days{std::chrono::year{2025} / std::chrono::May / 18};
}

class AchievementScreensTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        UISystem::Install();
        app::RegisterMainMenuScene();
        app::RegisterGameScene();
        // The first-run language panel stays away: a language has been chosen.
        Prefs().SetString("SoundAndLanguageSettings",
                          R"({"activeLanguageString":"en","musicSoundOn":false,"effectSoundOn":false})");
    }

    static game::AchievementManager* Manager() { return game::AchievementManager::Instance(); }

    void LoadMenu()
    {
        ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenuScene"));
        Step(5);
        ASSERT_NE(Manager(), nullptr);
        Manager()->clock = [] { return Day(); };
    }

    void Press(GameObject* object)
    {
        ASSERT_NE(object, nullptr);
        auto* button = object->GetComponentInChildren<Button>(true);
        ASSERT_NE(button, nullptr) << object->name;
        button->Press();
    }

    game::AchievementPanel* OpenPanel()
    {
        Press(SceneManager::Find("AchievementsButton"));
        Step(60);
        auto* panel = SceneManager::FindFirst<game::AchievementPanel>();
        EXPECT_NE(panel, nullptr);
        EXPECT_TRUE(panel && panel->isOpen());
        return panel;
    }

    static game::AchievementButton* Card(game::AchievementPanel* panel, const std::string& id)
    {
        for (auto& ref : panel->cards)
            if (auto* card = ref.get(); card && card->ach->GetId() == id)
                return card;
        return nullptr;
    }

    static std::vector<game::AchievementCardHolder*> Popups(game::AchievementPanel* panel)
    {
        std::vector<game::AchievementCardHolder*> out;
        panel->gameObject()->GetComponentsInChildren<game::AchievementCardHolder>(out, true);
        std::erase_if(out, [](auto* p) { return p->gameObject()->IsDestroyed(); });
        return out;
    }

    static game::DifficultyButton* DifficultyButton(int index)
    {
        return game::SelectDifficultyManager::Instance()->ButtonAt(index);
    }
};

TEST_F(AchievementScreensTest, ThePanelListsTheCardsInTwoListsTintedByTheirState)
{
    LoadMenu();
    EXPECT_TRUE(SceneManager::Find("AchievementsButton")->activeInHierarchy());
    Manager()->SetPropertyValue("DateGreaterThan2021Jan1", 1); // ach06
    auto* panel = OpenPanel();
    ASSERT_EQ(panel->cards.size(), 63u);
    EXPECT_EQ(panel->normalAchievementContainerTransform.get()->children().size(), 37u);
    EXPECT_EQ(panel->doomsdayAchievementContainerTransform.get()->children().size(), 26u);
    // In id order within each list.
    auto& normal = panel->normalAchievementContainerTransform.get()->children();
    EXPECT_EQ(normal.front()->name, "Achievement_ach00");
    EXPECT_EQ(normal[32]->name, "Achievement_ach32");
    EXPECT_EQ(normal.back()->name, "Achievement_ach61");
    EXPECT_EQ(panel->doomsdayAchievementContainerTransform.get()->children().back()->name,
              "Achievement_ach62");

    auto* unlocked = Card(panel, "ach06");
    auto* locked = Card(panel, "ach05");
    ASSERT_TRUE(unlocked && locked);
    for (auto* card : {unlocked, locked})
    {
        auto* b = card->button.get();
        Color expected = card == unlocked ? card->unlockedColor : card->lockedColor;
        for (Color c :
             {b->NormalColor, b->HighlightedColor, b->PressedColor, b->SelectedColor, b->DisabledColor})
            EXPECT_EQ(c, expected);
    }
    EXPECT_EQ(unlocked->cardStatus->PlainText(), "18-05-2025");
    EXPECT_EQ(locked->cardStatus->PlainText(), "Locked");
    EXPECT_EQ(unlocked->cardTitle->PlainText(), "The Long Haul");
    EXPECT_EQ(SceneManager::Find("Summary")->GetComponent<Text>()->PlainText(), "1 of 63 unlocked");

    // A card that unlocks while the panel is open takes its unlocked look at once.
    Manager()->SetPropertyValue("DecideCurfew", 1); // ach02
    EXPECT_EQ(Card(panel, "ach02")->button->NormalColor, Card(panel, "ach02")->unlockedColor);
    EXPECT_EQ(SceneManager::Find("Summary")->GetComponent<Text>()->PlainText(), "2 of 63 unlocked");
}

TEST_F(AchievementScreensTest, TheDescriptionPopupOpensTowardsTheMiddleAndHidesAfterItsDelay)
{
    LoadMenu();
    Manager()->SetPropertyValue("DateGreaterThan2021Jan1", 1);
    Manager()->SetPropertyValue("BadEvents5Times", 2);
    auto* panel = OpenPanel();

    // The last card of the first row lies on the right half: mirrored.
    Press(Card(panel, "ach06")->button->gameObject());
    Step(2);
    auto popups = Popups(panel);
    ASSERT_EQ(popups.size(), 1u);
    auto* rt = popups[0]->gameObject()->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rt->pivot.x, 0.92f);
    EXPECT_EQ(popups[0]->gameObject()->parent(), panel->gameObject()) << "moved over the list";
    EXPECT_EQ(popups[0]->achievementTitle->PlainText(), "The Long Haul");
    EXPECT_EQ(popups[0]->achievementUnlockedDate->PlainText(), "Unlocked on 18-05-2025");
    EXPECT_FALSE(popups[0]->lockedImage.get()->activeSelf());
    EXPECT_FALSE(popups[0]->achievementProgress->gameObject()->activeSelf());

    // Another card closes the open popup at once; a card on the left half opens to the right.
    Press(Card(panel, "ach09")->button->gameObject());
    Step(2);
    popups = Popups(panel);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_FLOAT_EQ(popups[0]->gameObject()->GetComponent<RectTransform>()->pivot.x, 0.08f);
    EXPECT_EQ(popups[0]->achievementUnlockedDate->PlainText(), "Locked");
    EXPECT_TRUE(popups[0]->lockedImage.get()->activeSelf());
    EXPECT_EQ(popups[0]->achievementProgress->PlainText(), "Bad events in a row: 2 / 5");
    EXPECT_EQ(popups[0]->achievementImage->color, (Color{0.75f, 0.75f, 0.75f, 1.0f}));

    Step(static_cast<int>(1.4f / kFrame));
    EXPECT_EQ(Popups(panel).size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return Popups(panel).empty(); }, 120));

    // The close button hides the panel.
    Press(panel->exitButton->gameObject());
    ASSERT_TRUE(StepUntil([] { return SceneManager::FindFirst<game::AchievementPanel>() == nullptr; }, 200));
}

TEST_F(AchievementScreensTest, AWinOnEasyOpensMediumAtOnceAndAfterARestart)
{
    LoadMenu();
    EXPECT_TRUE(DifficultyButton(1)->IsLocked());
    game::SelectDifficultyManager::SetStoredGameDifficulty(0);

    app::SetPendingNewGame("TUR");
    ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
    ASSERT_TRUE(StepUntil(
        [] { return game::PlayerInfoSystem::Instance() && game::PlayerInfoSystem::Instance()->IsLoaded(); },
        3000));
    Step(5);
    game::GameManager::Instance()->GameOver(game::GameOverReason::VaccineResearchCompleted);
    Step(2);
    ASSERT_TRUE(Manager()->GetAchievementUnlockedState("${Achievement_WinDifficultyEASY}"));
    std::vector<std::string> toasts;
    for (auto& ref : Manager()->toaster->toastQueue)
        toasts.push_back(ref.get()->achievementTitle->Template());
    // A win on the first day: few cases and deaths, well within 120 days.
    EXPECT_EQ(toasts,
              (std::vector<std::string>{"${Achievement_FirstVictory}", "${Achievement_Contained}",
                                        "${Achievement_EveryLifeCounts}", "${Achievement_SwiftCure}",
                                        "${Achievement_VictoryTUR}", "${Achievement_WinDifficultyEASY}"}));

    // Back in the menu with the toasts still showing: MEDIUM can be played.
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenuScene"));
    Step(5);
    EXPECT_FALSE(Manager()->toaster->toastQueue.empty());
    EXPECT_FALSE(DifficultyButton(1)->IsLocked());
    EXPECT_TRUE(DifficultyButton(2)->IsLocked());

    // The player picks MEDIUM and quits; the next run starts on MEDIUM with it open.
    auto* difficulty = game::SelectDifficultyManager::Instance();
    difficulty->OnClick(1);
    game::SelectDifficultyManager::SetStoredGameDifficulty(1);
    Engine::ApplicationQuit();
    Engine::Reset();
    app::RegisterMainMenuScene();
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenuScene"));
    Step(5);
    EXPECT_TRUE(Manager()->GetAchievementUnlockedState("${Achievement_WinDifficultyEASY}"));
    EXPECT_FALSE(DifficultyButton(1)->IsLocked());
    EXPECT_EQ(game::SelectDifficultyManager::Instance()->difficulty, game::GameDifficulty::MEDIUM);
}

// A win's toasts wait while its game over panel shows (at the top of the window they would cover the
// record note) and come over the main menu once the player has left it.
TEST_F(AchievementScreensTest, AWinsToastsWaitForTheGameOverPanelToGo)
{
    auto bounds = [](GameObject* o) { return o->GetComponent<RectTransform>()->WindowBounds(); };
    for (Vector2 size : {Vector2{1280, 720}, Vector2{1920, 1080}})
    {
        SCOPED_TRACE(static_cast<int>(size.x));
        SetUp(); // a fresh start for each window size
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        LoadMenu();
        app::SetPendingNewGame("TUR");
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        ASSERT_TRUE(StepUntil(
            []
            { return game::PlayerInfoSystem::Instance() && game::PlayerInfoSystem::Instance()->IsLoaded(); },
            3000));
        Step(5);
        game::GameManager::Instance()->GameOver(game::GameOverReason::VaccineResearchCompleted);
        Step(2);
        auto& queue = Manager()->toaster->toastQueue;
        ASSERT_FALSE(queue.empty());
        GameObject* record = SceneManager::Find("RecordNote");
        ASSERT_NE(record, nullptr);
        const size_t unlocked = queue.size();
        // Longer than a toast takes to come and go.
        for (int frame = 0; frame < 150; ++frame)
        {
            Step(1);
            ASSERT_TRUE(record->activeInHierarchy()) << "the new best score shows";
            for (auto& ref : queue)
            {
                game::AchievementWonToast* toast = ref.get();
                ASSERT_NE(toast, nullptr);
                EXPECT_FALSE(toast->IsShowing());
                ASSERT_FALSE(testing_support::Overlap(bounds(toast->toastObject.get()), bounds(record)))
                    << toast->achievementTitle->Template() << " covers the record note at frame " << frame;
            }
        }
        EXPECT_EQ(queue.size(), unlocked);

        ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenuScene"));
        Step(2);
        ASSERT_FALSE(queue.empty());
        EXPECT_TRUE(queue.front()->IsShowing());
        EXPECT_EQ(queue.front()->achievementTitle->Template(), "${Achievement_FirstVictory}");
    }
    Screen::SetSize(1920, 1080);
}

// The player's whole path through the real menus and the real game scene: each difficulty is chosen on
// the difficulty panel, played with a country picked on the selection screen and won, and the win opens
// the next one, up to DOOMSDAY; all five stay open after a restart.
TEST_F(AchievementScreensTest, EachWinOpensTheNextDifficultyUpToDoomsday)
{
    constexpr int kCount = game::SelectDifficultyManager::kDifficultyCount;
    LoadMenu();
    for (int d = 0; d < kCount; ++d)
    {
        SCOPED_TRACE(d);
        for (int i = 0; i < kCount; ++i)
            EXPECT_EQ(DifficultyButton(i)->IsLocked(), i > d) << "difficulty " << i;

        Press(SceneManager::Find("NewGameButton"));
        Step(5);
        // From the second game on the menu asks before a new game replaces the stored one.
        if (auto* yes = SceneManager::Find("NewGameYesButton"))
        {
            Press(yes);
            Step(40);
        }
        Press(DifficultyButton(d)->gameObject());
        Step(2);
        ASSERT_EQ(static_cast<int>(game::SelectDifficultyManager::Instance()->difficulty), d);
        Press(SceneManager::Find("PlayButton"));
        ASSERT_TRUE(StepUntil(
            []
            {
                auto* selection = game::CountrySelectionController::Instance();
                return selection && !selection->coutryButtonList.empty();
            },
            3000));
        game::Country country;
        country._id = "TUR";
        game::CountrySelectionController::Instance()->SelectCountry(country);
        auto* system = game::PlayerInfoSystem::Instance();
        ASSERT_TRUE(StepUntil([&] { return system->IsLoaded() && system->CurrentPlayerInfo(); }, 600));
        EXPECT_EQ(static_cast<int>(system->CurrentPlayerInfo()->difficulty), d);

        game::GameManager::Instance()->GameOver(game::GameOverReason::VaccineResearchCompleted);
        Step(2);
        std::string name(game::ToString(static_cast<game::GameDifficulty>(d)));
        EXPECT_TRUE(Manager()->GetAchievementUnlockedState("${Achievement_WinDifficulty" + name + "}"));
        ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenuScene"));
        Step(5);
    }
    EXPECT_TRUE(Manager()->GetAchievementUnlockedStateById("ach62"));

    Engine::ApplicationQuit();
    Engine::Reset();
    app::RegisterMainMenuScene();
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenuScene"));
    Step(5);
    for (int i = 0; i < kCount; ++i)
        EXPECT_FALSE(DifficultyButton(i)->IsLocked()) << "difficulty " << i;
    // The last difficulty played is the one selected.
    EXPECT_EQ(game::SelectDifficultyManager::Instance()->difficulty, game::GameDifficulty::DOOMSDAY);
}

// The integrator of the real game scene hears the player info system, the events and the game over.
TEST_F(AchievementScreensTest, TheGameScenesSignalsReachTheProperties)
{
    LoadMenu();
    app::SetPendingNewGame("TUR");
    ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
    auto* system = game::PlayerInfoSystem::Instance();
    ASSERT_TRUE(StepUntil([&] { return system->IsLoaded(); }, 3000));
    game::GameManager::Instance()->DisableEvents(true);
    Step(5);
    auto* achievements = Manager();
    EXPECT_EQ(achievements->GetPropertyValue("CaseLowerThan20k"),
              system->SelectedCountryLastCaseInfo().totalCaseCount);
    EXPECT_EQ(achievements->GetPropertyValue("DayPassedLessThan120Days"),
              static_cast<float>(system->SelectedCountryLastCaseInfo().day + 1));

    const game::AdmDecision* curfew = nullptr;
    for (const auto& d : game::DecisionRules::Instance()->decisions)
        if (d._id == "dec08")
            curfew = &d;
    ASSERT_NE(curfew, nullptr);
    system->AddAdm(100000);
    Step(3);
    system->ToogleDecision(*curfew);
    ASSERT_TRUE(StepUntil([&] { return achievements->GetPropertyValue("DecideCurfew") == 1.0f; }, 60));
    EXPECT_TRUE(achievements->GetAchievementUnlockedStateById("ach02"));

    auto* events = game::GameEventManager::Instance();
    events->ShowEvent("event04");
    Step(2);
    EXPECT_EQ(achievements->GetPropertyValue("EscapeFromHospital3Times"), 1);
    EXPECT_EQ(achievements->GetPropertyValue("BadEvents5Times"), 1);

    int day = system->SelectedCountryLastCaseInfo().day;
    system->GoNextDay();
    ASSERT_TRUE(StepUntil([&] { return system->SelectedCountryLastCaseInfo().day == day + 1; }, 60));
    EXPECT_EQ(achievements->GetPropertyValue("DayPassedLessThan120Days"), static_cast<float>(day + 2));

    game::GameManager::Instance()->GameOver(game::GameOverReason::HealthSystemCrashed);
    Step(2);
    EXPECT_EQ(achievements->GetPropertyValue("GameOver"), 1);
    EXPECT_EQ(achievements->GetPropertyValue("DifficultyEASY"), 1);
    EXPECT_TRUE(achievements->GetAchievementUnlockedStateById("ach01"));
}

// A stored record that does not read is kept, and the panel says that progress is not saved.
TEST_F(AchievementScreensTest, ThePanelTellsWhenTheStoredAchievementsCouldNotBeRead)
{
    Prefs().SetString("AchievementData", "{broken");
    LoadMenu();
    ASSERT_TRUE(Manager()->IsStoredDataUnreadable());
    auto* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->storeNotice->gameObject()->activeSelf());
    EXPECT_EQ(panel->storeNotice->PlainText(),
              "Your saved achievements could not be read. They are kept as they "
              "are, and new progress is not being saved.");
    Engine::ApplicationQuit();
    EXPECT_EQ(Prefs().GetString("AchievementData"), "{broken");
}

TEST_F(AchievementScreensTest, AStoredDifficultyThatIsLockedFallsBackToEasy)
{
    game::SelectDifficultyManager::SetStoredGameDifficulty(3);
    LoadMenu();
    EXPECT_EQ(game::SelectDifficultyManager::Instance()->difficulty, game::GameDifficulty::EASY);
    EXPECT_TRUE(DifficultyButton(3)->IsLocked());
}

} // namespace
