// The screen sides of the economical and decision panels over the rules of the one assembly: the
// latest records with their two signals each, and the view that hears the record, the labels and
// the research days.
#include "state/play/GameSceneFixture.h"

#include "screens/decision/DecisionPanelController.h"
#include "screens/economical/EconomicalPanelController.h"

using namespace platform;
using namespace game;

namespace
{

// Records the economical view's calls.
class FakeEconomicalView : public IEconomicalView
{
public:
    // One entry is added per call, so the length of the list also tells how many records the view
    // was given.
    void Update(const EconomicalInfo& e) override { money.push_back(e.totalMoney); }
    void Update(const CountrySettings&) override { ++labels; }
    void Update(const EconomicalButtonStates& s) override { states = s; }
    void Update(int32_t currentDay, int32_t minDay, int32_t notificationDay, float, float) override
    {
        // The last call replaces the one before, in the order current day, first possible day,
        // notification day; the two float values are ignored.
        research = {currentDay, minDay, notificationDay};
    }
    std::vector<float> money;
    int labels = 0;
    EconomicalButtonStates states;
    std::vector<int32_t> research;
};

// Adds both panel controllers to the game scene bare, without texts, buttons or holders, so these
// tests cover the records and signals and not the drawing.
class PanelControllersTest : public testing_support::GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        platform::SceneManager::RegisterScene(
            "GameScene",
            [this](platform::Scene& s)
            {
                // The game scene is built first, so the rules are in place when the two
                // controllers are added.
                BuildGameScene(s);
                economicalPanel =
                    s.CreateObject("EconomicalPanelController")->AddComponent<EconomicalPanelController>();
                decisionPanel =
                    s.CreateObject("DecisionPanelController")->AddComponent<DecisionPanelController>();
            });
        LoadGameScene();
    }

    EconomicalPanelController* economicalPanel = nullptr;
    DecisionPanelController* decisionPanel = nullptr;
};

TEST_F(PanelControllersTest, TheEconomicalPanelKeepsTheLatestRecordAndSignalsTwice)
{
    std::vector<std::string> seen;
    // Both handlers write to one list, which makes the order between the two signals part of the
    // check. A new game brings the record of day 0 and one day step that of day 1, each giving
    // "first" before "second".
    economicalPanel->OnEconomyInfoChanged.Add([&](const EconomicalInfo& e)
                                              { seen.push_back(fmt::format("first:{}", e.days)); });
    economicalPanel->OnEconomyInfoChangedLateUpdated.Add(
        [&](const EconomicalInfo& e) { seen.push_back(fmt::format("second:{}", e.days)); });
    NewGame();
    StepDays(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first:0", "second:0", "first:1", "second:1"}));
    EXPECT_EQ(economicalPanel->GetEconomicalInfo(), system->LastEconomicalInfo());
}

TEST_F(PanelControllersTest, TheDecisionPanelPublishesTheAdmRecordFirstToItsCardsThenToTheScreen)
{
    NewGame();
    EXPECT_EQ(decisionPanel->GetAdmInfo(), system->LastAdmInfo());
    // The grant is made before the handlers are added, so its own signals stay out of the list. It
    // is exactly dec03's cost, which leaves 0 after the switch.
    Do(system->AddAdm(30));
    std::vector<float> admSeen;
    decisionPanel->OnAdmInfoChanged.Add([&](const AdmInfo& a) { admSeen.push_back(a.admValue); });
    // The offset of 1000 marks the later signal, since both carry the same adm value of 0.
    decisionPanel->OnAdmInfoChangedLateUpdate.Add([&](const AdmInfo& a)
                                                  { admSeen.push_back(a.admValue + 1000.0f); });
    Do(decisionPanel->ToogleOnClick(2)); // dec03: 30 adm
    EXPECT_EQ(admSeen, (std::vector<float>{0.0f, 1000.0f}));
    EXPECT_TRUE(decisions->items[2].isOn);
}

TEST_F(PanelControllersTest, TheViewHearsTheRecordTheLabelsAndTheResearchDays)
{
    FakeEconomicalView view;
    economicalPanel->view = &view;
    NewGame();
    ASSERT_EQ(view.money.size(), 1u);
    EXPECT_EQ(view.research, (std::vector<int32_t>{0, 90, 150}));
    EXPECT_FALSE(view.states.vaccineResearch) << "no money yet";
    // The money is enough for both buttons at day 0, but research also waits for day 90, so just
    // the capacity upgrade opens.
    Do(system->AddMoney(20000));
    EXPECT_FALSE(view.states.vaccineResearch) << "money, but not the research day";
    EXPECT_TRUE(view.states.healthCareCapacityUpgrade);
    // The view lives on this function's stack while the controller lives on in the scene, so it is
    // detached before it goes out of scope.
    economicalPanel->view = nullptr;
}

} // namespace
