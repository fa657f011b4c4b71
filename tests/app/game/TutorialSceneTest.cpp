// The first game's tutorial in the real game scene: choosing a country attaches the eleven trackers to
// the screens' elements (the completed steps' left out), each step's tools show next to its target
// while the day clock stands still, the click a player makes completes it, and a tracker still waiting
// from an interrupted game is completed when a game starts again.
#include "support/HeadlessFixture.h"

#include "app/game/GameScene.h"
#include "clock/TimeController.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "screens/decision/DecisionPanelController.h"
#include "screens/economical/EconomicalPanelController.h"
#include "screens/management/HealthCapacityBar.h"
#include "screens/management/ManagementPanelController.h"
#include "screens/management/VaccineResearchBar.h"
#include "screens/menu/CountrySelectionController.h"
#include "screens/tutorial/TutorialSystemIntegrator.h"
#include "state/PlayerInfoSystem.h"
#include "state/world/WorldStatPanelController.h"
#include "tutorials/TutorialIds.h"
#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialTools.h"

#include <gtest/gtest.h>

namespace
{
using namespace platform;
using namespace game;

// The tests hold three things against this ordered list of step ids: the trackers registered with
// the manager, the tools shown for a step, and the record stored in the preferences. A record
// marks the front of the list as done, so the order here is also the order in which the steps are
// completed. A test that begins partway stores its record before StartGame, because the trackers
// are attached while the game starts.
const std::vector<std::string>& kIds = tutorial_test::FirstGameIds();

// The stored form of a record with the first `done` steps complete.
std::string RecordWithDone(size_t done)
{
    // Each id gets an entry whether done or not: RecordWithDone(3) gives three true entries and
    // false for the rest. The tests compare the stored string exactly, so the order of the entries
    // matters.
    TutorialRecord r;
    for (size_t i = 0; i < kIds.size(); ++i)
        r.stepRecords.push_back({kIds[i], i < done});
    return r.ToJson();
}

class TutorialSceneTest : public testing_support::HeadlessFixture
{
protected:
    // No game is started here, so that a test can first store the TutorialRecord it wants to begin
    // from.
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        InstallUi();
        app::RegisterGameScene();
    }

    // Loads the game scene and starts a game of Türkiye through the country selection.
    void StartGame()
    {
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        // The wait is for a filled button list, since the controller can exist before its buttons
        // do.
        ASSERT_TRUE(StepUntil(
            []
            {
                auto* s = CountrySelectionController::Instance();
                return s && !s->coutryButtonList.empty();
            },
            3000));
        ChooseCountry();
    }

    void ChooseCountry()
    {
        auto* table = WorldStatPanelController::Instance();
        // The country comes from the loaded table, so without a TUR entry nothing is selected and
        // the wait below runs out.
        for (const Country& c : table->countries)
            if (c._id == "TUR")
                CountrySelectionController::Instance()->SelectCountry(c);
        ASSERT_TRUE(StepUntil([] { return PlayerInfoSystem::Instance()->IsLoaded(); }, 600));
        Step(60); // the selection has hidden
    }

    static TutorialManager* Manager() { return TutorialManager::Instance(); }
    // The ids come in the order of registration, which need not be that of kIds; sort them before
    // comparing lists.
    static std::vector<std::string> RegisteredIds()
    {
        std::vector<std::string> ids;
        for (ITutorialTracker* t : Manager()->registeredTutorials)
            ids.push_back(t->TutorialId());
        return ids;
    }
    // The tools of a step once they show (after the step's delay and the show animation).
    std::vector<TutorialToolBase*> WaitForTools(const std::string& id)
    {
        // ShownTools goes by the step's index, not its id. The wait ends with the first tool
        // shown, and the list is read again 60 steps later to catch any that follow. A timeout is
        // reported with EXPECT because ASSERT cannot be used in a function that returns a value;
        // the caller may then get an empty list and should check its size.
        const auto index = static_cast<size_t>(Manager()->GetTutorialStepIndex(id));
        EXPECT_TRUE(StepUntil([&] { return !Manager()->ShownTools(index).empty(); }, 600)) << id;
        Step(60);
        return Manager()->ShownTools(index);
    }
    // Whether the tool's picture touches the target's rectangle on the window.
    static bool Touches(TutorialToolBase* tool, GameObject* target)
    {
        const Rect a = tool->image->gameObject()->GetComponent<RectTransform>()->WindowBounds();
        const Rect b = target->GetComponent<RectTransform>()->WindowBounds();
        // On both axes each rectangle must begin no later than the other ends. A shared edge
        // counts: a picture from x 0 to 10 touches a target that starts at 10, but not one that
        // starts at 11.
        return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
    }
    void PressAnywhere()
    {
        // Press and release get a frame each, so both changes of the button are seen. The point
        // lies near the window's corner because such a step has to complete without its target
        // being hit.
        Input::QueueMouseButton(0, true, {5, 5});
        Step();
        Input::QueueMouseButton(0, false, {5, 5});
        Step();
    }
};

TEST_F(TutorialSceneTest, ANewGameAttachesTheElevenTrackersToTheirElements)
{
    StartGame();
    ASSERT_NE(Manager(), nullptr);
    // The count covers all the steps; the table below then checks element, id and type for six of
    // them.
    EXPECT_EQ(RegisteredIds().size(), kIds.size());
    auto* screen = ManagementPanelController::Instance();
    auto* decisions = DecisionPanelController::Instance();
    auto* economy = EconomicalPanelController::Instance();
    struct Expected
    {
        const char* id;
        GameObject* object;
        TutorialType type;
    };
    // A BUTTON_CLICK step needs a button on its object, and the health capacity bar has one, which
    // the next test presses. An ANYWHERE_CLICK step needs none, so it can sit on a plain text.
    const Expected expected[] = {
        {"management_decision_button", screen->decisionButton->gameObject(), TutorialType::BUTTON_CLICK},
        {"decisionpanel", decisions->overalEffectText->gameObject(), TutorialType::ANYWHERE_CLICK},
        {"decisionpanel_close", decisions->closeButton->gameObject(), TutorialType::BUTTON_CLICK},
        {"management_economical_button", screen->healthCapacityBar->gameObject(), TutorialType::BUTTON_CLICK},
        {"economicalpanel_close", economy->closeButton->gameObject(), TutorialType::BUTTON_CLICK},
        {"last_info", screen->vaccineResearchBar->gameObject(), TutorialType::ANYWHERE_CLICK},
    };
    for (const Expected& e : expected)
    {
        auto* tracker = e.object->GetComponent<TutorialTracker>();
        ASSERT_NE(tracker, nullptr) << e.id;
        EXPECT_EQ(tracker->TutorialId(), e.id);
        EXPECT_EQ(tracker->Type(), e.type) << e.id;
    }
    auto* integrator = FindInstance<TutorialSystemIntegrator>();
    ASSERT_NE(integrator, nullptr);
    EXPECT_EQ(integrator->lastTracker->TutorialId(), "last_info");
}

TEST_F(TutorialSceneTest, TheFirstStepsShowTheirToolsAtTheirTargetsHoldTheClockAndFollowThePlayersClicks)
{
    StartGame();
    auto* screen = ManagementPanelController::Instance();
    auto* clock = TimeController::Instance();

    auto tools = WaitForTools("management_decision_button");
    ASSERT_EQ(tools.size(), 2u);
    for (TutorialToolBase* tool : tools)
        EXPECT_TRUE(Touches(tool, screen->decisionButton->gameObject())) << tool->gameObject()->name;
    EXPECT_TRUE(clock->IsPaused());
    const int day = screen->CaseInfo().day;
    // The 15 steps of 1.0 would be enough to change the day if the clock were running.
    Step(15, 1.0f);
    EXPECT_EQ(screen->CaseInfo().day, day) << "a whole day's time passed with the tools shown";
    // Showing a step stores nothing; the key first appears when a step is completed.
    EXPECT_FALSE(Prefs().HasKey("TutorialRecord"));

    // There is no Step between the press and the check, so the record has to be stored within the
    // press itself.
    screen->decisionButton->Button()->Press();
    EXPECT_EQ(Prefs().GetString("TutorialRecord"), RecordWithDone(1));
    tools = WaitForTools("decisionpanel");
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_TRUE(Touches(tools[0], DecisionPanelController::Instance()->overalEffectText->gameObject()));
    // The button still does its own work beside completing the step: the same press opened the
    // panel.
    EXPECT_TRUE(DecisionPanelController::Instance()->panel->isOpen());
    PressAnywhere();
    EXPECT_EQ(Prefs().GetString("TutorialRecord"), RecordWithDone(2));

    tools = WaitForTools("decisionpanel_close");
    DecisionPanelController::Instance()->closeButton->Button()->Press();
    EXPECT_EQ(Prefs().GetString("TutorialRecord"), RecordWithDone(3));
    tools = WaitForTools("management_economical_button");
    screen->healthCapacityBar->gameObject()->GetComponent<platform::Button>()->Press();
    Step(5);
    EXPECT_TRUE(EconomicalPanelController::Instance()->panel->isOpen()) << "the dial opens the economy";
    EXPECT_EQ(Prefs().GetString("TutorialRecord"), RecordWithDone(4));
    // The hold must carry over from step to step, so the clock is checked again once the fifth
    // step shows.
    WaitForTools("economicalpanel_income_expense");
    EXPECT_TRUE(clock->IsPaused());
}

TEST_F(TutorialSceneTest, WithTheFirstThreeStepsDoneOnlyTheTrackersOfTheOthersAreAttached)
{
    Prefs().SetString("TutorialRecord", RecordWithDone(3));
    StartGame();
    // The offset has to match the RecordWithDone(3) above, as the done steps are the first three
    // ids.
    const std::vector<std::string> rest(kIds.begin() + 3, kIds.end());
    std::vector<std::string> ids = RegisteredIds();
    std::sort(ids.begin(), ids.end());
    std::vector<std::string> expected = rest;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(
        ManagementPanelController::Instance()->decisionButton->gameObject()->GetComponent<TutorialTracker>(),
        nullptr);
    // The fourth step comes up first although the decision panel was never opened in this session:
    // the stored record alone decides where the tutorial resumes.
    auto tools = WaitForTools("management_economical_button");
    EXPECT_EQ(tools.size(), 2u);
}

TEST_F(TutorialSceneTest, AFinishedTutorialAttachesNothingAndLeavesTheClockRunning)
{
    Prefs().SetString("TutorialRecord", RecordWithDone(kIds.size()));
    StartGame();
    EXPECT_TRUE(Manager()->registeredTutorials.empty());
    // The pause gives a tutorial that starts with a delay the time to stop the clock or put up its
    // mask.
    Step(120);
    EXPECT_FALSE(TimeController::Instance()->IsPaused());
    EXPECT_EQ(SceneManager::Find("TutorialMask"), nullptr);
}

TEST_F(TutorialSceneTest, AGameStartedAgainCompletesTheTrackerStillWaitingFromBefore)
{
    // With one step left, the tracker that waits is the last one, which is the one the integrator
    // keeps in lastTracker.
    Prefs().SetString("TutorialRecord", RecordWithDone(kIds.size() - 1));
    StartGame();
    auto* integrator = FindInstance<TutorialSystemIntegrator>();
    WaitForTools("last_info");
    ASSERT_TRUE(integrator->lastTracker);
    EXPECT_TRUE(integrator->lastTracker->IsActive());
    // The country selection hides again (a game started once more in this scene).
    integrator->CountrySelectionController_OnHidePanel();
    // The handler alone completes the step, with no click, and the full record is stored before it
    // returns.
    EXPECT_EQ(Prefs().GetString("TutorialRecord"), RecordWithDone(kIds.size()));
}

} // namespace
