// The data side of the decision and economical panels: the decision list and its states, the
// combined decision effect with the disabler rule, the latest records with their signals, the
// research days and the five economical actions.
#include "state/play/GameSceneFixture.h"

using namespace platform;
using namespace game;

namespace
{

// Checks that the decision and economical panels mirror the player record and pass their actions
// on to the system. SetUp loads the scene but starts no game, so a test can look at the empty
// panels or attach listeners and views before NewGame delivers the first record. Actions then go
// through the panel, and the results are read from the panel or from the system's latest infos.
// Some signals arrive in the late update, after the action's task is done. The badge and button
// rules are tested with hand-made infos and need no game.
class PanelControllersTest : public testing_support::GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        LoadGameScene();
    }
};

// Records the economical view's calls.
class FakeEconomicalView : public IEconomicalView
{
public:
    // Appends instead of overwriting, so that a test can also count how often a record was
    // delivered.
    void Update(const EconomicalInfo& e) override { money.push_back(e.totalMoney); }
    void Update(const CountrySettings&) override { ++labels; }
    // Keeps just the latest states, as does the research overload below, which drops its two float
    // arguments.
    void Update(const EconomicalButtonStates& s) override { states = s; }
    void Update(int32_t currentDay, int32_t minDay, int32_t notificationDay, float, float) override
    {
        research = {currentDay, minDay, notificationDay};
    }
    std::vector<float> money;
    int labels = 0;
    EconomicalButtonStates states;
    std::vector<int32_t> research;
};

TEST_F(PanelControllersTest, TheDecisionListHoldsTheCountrysEffectiveDecisionsInOrder)
{
    EXPECT_FALSE(decisions->isFilled) << "no record, no list";
    EXPECT_TRUE(decisions->CalculateDecisionOveralEfect().Equals(DecisionEffect{}));
    NewGame();
    ASSERT_TRUE(decisions->isFilled);
    // Asserted rather than expected, because the code below indexes the list up to 4.
    ASSERT_EQ(decisions->controllerList.size(), 5u);
    const char* ids[] = {"dec01", "dec02", "dec03", "dec04", "dec05"};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(decisions->controllerList[i].model._id, ids[i]);
        EXPECT_FALSE(decisions->controllerList[i].isOn);
    }
    // For dec05 the effect and both costs differ from the catalogue's, while the title still comes
    // from there.
    const AdmDecision& overridden = decisions->controllerList[4].model;
    EXPECT_EQ(overridden.pmEffect, -0.05f);
    EXPECT_EQ(overridden.admCost, 7.0f);
    EXPECT_EQ(overridden.moneyCost, 70.0f);
    EXPECT_EQ(overridden.title, "Decision_Schools") << "other fields keep the catalogue's";
    EXPECT_EQ(decisions->GetAdmInfo(), system->LastAdmInfo());
}

TEST_F(PanelControllersTest, CostsDueFollowTheItemsState)
{
    NewGame();
    DecisionItem item{Decision("dec01"), false, false};
    EXPECT_EQ(item.AdmCostDue(), 20.0f);
    EXPECT_EQ(item.MoneyCostDue(), 500.0f);
    // Walks through the remaining states: on costs nothing, and off after having been on costs the
    // reopen price of 5 adm without money. These are the amounts the backend charges for the same
    // switches.
    item.isOn = item.isOnBefore = true;
    EXPECT_EQ(item.AdmCostDue(), 0.0f);
    EXPECT_EQ(item.MoneyCostDue(), 0.0f);
    item.isOn = false;
    EXPECT_EQ(item.AdmCostDue(), 5.0f);
    EXPECT_EQ(item.MoneyCostDue(), 0.0f);
}

TEST_F(PanelControllersTest, ASwitchRestoresTheStatesAndSignalsInTheLateUpdate)
{
    NewGame();
    std::vector<size_t> changed;
    std::vector<float> admSeen;
    decisions->OnDecisionStateChanged.Add([&](size_t i) { changed.push_back(i); });
    decisions->OnAdmInfoChanged.Add([&](const AdmInfo& a) { admSeen.push_back(a.admValue); });
    // Adds 1000 to tell the second signal from the first: dec03 costs 30 adm, so the pair must
    // read -30 and then -30 + 1000 = 970.
    decisions->OnAdmInfoChangedLateUpdate.Add([&](const AdmInfo& a)
                                              { admSeen.push_back(a.admValue + 1000.0f); });
    auto task = decisions->ToogleOnClick(2);
    ASSERT_TRUE(Await(task));
    EXPECT_TRUE(changed.empty()) << "queued for the late update";
    // The task's end only queues the change; one more frame delivers it.
    Step(1);
    EXPECT_EQ(changed, (std::vector<size_t>{2}));
    EXPECT_TRUE(decisions->controllerList[2].isOn);
    EXPECT_TRUE(decisions->controllerList[2].isOnBefore);
    EXPECT_EQ(admSeen, (std::vector<float>{-30.0f, 970.0f}));
}

TEST_F(PanelControllersTest, ADisabledDecisionContributesNothing)
{
    NewGame();
    Do(decisions->ToogleOnClick(1)); // dec02: pm -0.1, capacity 0.05, disabled by dec01
    EXPECT_FALSE(decisions->IsDisabled(1));
    DecisionEffect alone = decisions->CalculateDecisionOveralEfect();
    EXPECT_EQ(alone.pmEffect, -0.1f);
    EXPECT_EQ(alone.healthCapacityEffect, 0.05f);
    Do(decisions->ToogleOnClick(0)); // dec01: pm -0.2, economy -0.1
    // dec02 is still switched on, but dec01 now suppresses it. The pm effect is therefore -0.2 and
    // not -0.3, and dec02's capacity of 0.05 is gone.
    EXPECT_TRUE(decisions->IsDisabled(1));
    DecisionEffect both = decisions->CalculateDecisionOveralEfect();
    EXPECT_EQ(both.pmEffect, -0.2f);
    EXPECT_EQ(both.economicalEffect, -0.1f);
    EXPECT_EQ(both.healthCapacityEffect, 0.0f);
    Do(decisions->ToogleOnClick(2)); // dec03: capacity 0.25
    // Asks the system instead of the panel, and the disabler rule holds there too: 0.25 from dec03
    // alone, not 0.30.
    EXPECT_EQ(system->CalculateDecisionEffect().healthCapacityEffect, 0.25f);
}

TEST_F(PanelControllersTest, DecisionStatesComeBackWithAReloadedGame)
{
    NewGame();
    Do(decisions->ToogleOnClick(0));
    // The second click switches dec01 off again, which leaves the pair off but on before. That
    // pair decides the later reopen price, so it has to survive the reload.
    Do(decisions->ToogleOnClick(0));
    Do(decisions->ToogleOnClick(3));
    Engine::ApplicationPause(true);
    // Builds new components, so the states checked below cannot be left over from the old panel.
    LoadGameScene();
    ASSERT_TRUE(system->IsLoaded());
    ASSERT_EQ(decisions->controllerList.size(), 5u);
    EXPECT_FALSE(decisions->controllerList[0].isOn);
    EXPECT_TRUE(decisions->controllerList[0].isOnBefore);
    EXPECT_TRUE(decisions->controllerList[3].isOn);
    // Comes from dec04 alone; if dec01 still counted, its -0.1 would make this -1.1.
    EXPECT_EQ(decisions->CalculateDecisionOveralEfect().economicalEffect, -1.0f);
}

TEST_F(PanelControllersTest, TheEconomicalPanelKeepsTheLatestRecordAndSignalsTwice)
{
    std::vector<std::string> seen;
    economy->OnEconomyInfoChanged.Add([&](const EconomicalInfo& e)
                                      { seen.push_back(fmt::format("first:{}", e.days)); });
    economy->OnEconomyInfoChangedLateUpdated.Add([&](const EconomicalInfo& e)
                                                 { seen.push_back(fmt::format("second:{}", e.days)); });
    // The listeners are already attached, so the record of day 0 is heard as well. Both signals
    // for one day come before the first signal of the next.
    NewGame();
    StepDays(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first:0", "second:0", "first:1", "second:1"}));
    EXPECT_EQ(economy->GetEconomicalInfo(), system->LastEconomicalInfo());
    EXPECT_EQ(economy->vaccineResearchMinDay, 90);
    EXPECT_EQ(economy->vaccineResearchNotificationDay, 150);
}

TEST_F(PanelControllersTest, TheResearchBadgeWaitsForItsDayAndTheMoney)
{
    struct Case
    {
        int32_t day;
        float money;
        // Both limits are inclusive: day 150 with 10000 money shows the badge, while one unit of
        // money less or one day earlier does not. Day 400 shows that it does not expire.
        bool badge;
    } cases[] = {{150, 10000.0f, true}, {150, 9999.0f, false}, {149, 10000.0f, false}, {400, 50000.0f, true}};
    for (const auto& c : cases)
    {
        EconomicalInfo e;
        e.days = c.day;
        e.totalMoney = c.money;
        economy->SetEconomicalInfo(e);
        EXPECT_EQ(economy->IsVaccineResearchNotification(), c.badge) << c.day << " " << c.money;
    }
}

TEST_F(PanelControllersTest, ButtonStatesFollowTheMoneyTheAdmAndTheLimits)
{
    CountrySettings s;
    AdmInfo adm;
    adm.admValue = 150.0f;
    EconomicalInfo e;
    e.totalMoney = 10000.0f;
    e.totalHealthCareCapacity = 2000.0f;
    // Each value sits at or within its limit: 150 adm is just enough, and a capacity of 2000 still
    // has room below the maximum of 3000 given as the last argument.
    auto all = EconomicalPanelController::ButtonStates(adm, e, s, 3000.0f);
    EXPECT_TRUE(all.admToMoney && all.moneyToAdm && all.vaccineResearch && all.recoveryLevelUpgrade &&
                all.healthCareCapacityUpgrade);
    // Every change blocks one button: 149 adm is one short, research is complete at 1, recovery is
    // at its top level and capacity is at the maximum. Money stays at 10000, so changing money to
    // adm remains possible until it drops to 99.
    adm.admValue = 149.0f;
    e.vaccineResearch = 1.0f;
    e.upgratedRecoveryLevel = 5.0f;
    e.totalHealthCareCapacity = 3000.0f;
    auto none = EconomicalPanelController::ButtonStates(adm, e, s, 3000.0f);
    EXPECT_FALSE(none.admToMoney || none.vaccineResearch || none.recoveryLevelUpgrade ||
                 none.healthCareCapacityUpgrade);
    EXPECT_TRUE(none.moneyToAdm);
    e.totalMoney = 99.0f;
    EXPECT_FALSE(EconomicalPanelController::ButtonStates(adm, e, s, 3000.0f).moneyToAdm);
}

TEST_F(PanelControllersTest, TheViewHearsTheRecordTheLabelsAndTheResearchDays)
{
    FakeEconomicalView view;
    economy->view = &view;
    NewGame();
    ASSERT_EQ(view.money.size(), 1u);
    EXPECT_EQ(view.research, (std::vector<int32_t>{0, 90, 150}));
    EXPECT_FALSE(view.states.vaccineResearch) << "no money yet";
    // The view is a local object while the panel lives until the scene is torn down, so the
    // pointer is cleared before the view goes away.
    economy->view = nullptr;
}

TEST_F(PanelControllersTest, TheFiveActionsPassTheSettingsAndTruncatedExchangeAmounts)
{
    NewGame();
    // The fractions are chosen to show truncation: 10.7 adm for 99.9 money becomes -10 and +99.
    // The second pair becomes -1500 and +100, which leaves -10 + 100 = 90 adm and 99 - 1500 =
    // -1401 money.
    economy->countrySettings->admToMoneyExchange = {10.7f, 99.9f};
    economy->countrySettings->moneyToAdmExchange = {1500.9f, 100.2f};
    Do(economy->ExchangeAdmToMoney());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:1", "exchange:0"}));
    EXPECT_EQ(system->LastAdmInfo().admValue, -10.0f);
    EXPECT_EQ(system->LastEconomicalInfo().totalMoney, 99.0f);
    Do(economy->ExchangeMoneyToAdm());
    EXPECT_EQ(system->LastAdmInfo().admValue, 90.0f);
    EXPECT_EQ(system->LastEconomicalInfo().totalMoney, -1401.0f);
    Do(economy->HealthCareCapacityUpgrade());
    Do(economy->RecoveryLevelUpgrade());
    Do(economy->VaccineResearch());
    EconomicalInfo e = system->LastEconomicalInfo();
    EXPECT_EQ(e.totalHealthCareCapacity, 2000.0f);
    EXPECT_EQ(e.upgratedRecoveryLevel, 1.0f);
    EXPECT_EQ(e.vaccineResearch, 0.2f);
    // The three purchases are paid from a balance that is already negative, which ends at -12001.
    EXPECT_EQ(e.totalMoney, -1401.0f - 100.0f - 500.0f - 10000.0f);
    EXPECT_EQ(economy->GetEconomicalInfo(), e);
}

} // namespace
