// The player actions of the local backend: decision switches, adm and money, exchange, purchases
// and event answers, through the player info system.
#include "state/play/GameSceneFixture.h"

#include "state/SaveFormat.h"

using namespace platform;
using namespace game;

namespace
{

// Drives the player's actions through the system and checks what they leave in the record's daily
// histories. SetUp loads the scene and starts a game of AAA, so a test begins with no adm, no
// money, a capacity of 1000 and one case. The helpers read the last entry of a history, so their
// values belong to the current day and move on after StepDays. Do waits for an action and expects
// success, while tests of failure or interleaving use Await. Events pile up in one list that
// NewGame empties, and tests with several rounds clear it again.
class PlayerActionsTest : public testing_support::GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        LoadGameScene();
        NewGame();
    }

    float Adm() const { return Record().admInfoHistory.back().admValue; }
    float Money() const { return Record().economicalInfoHistory.back().totalMoney; }
    const EconomicalInfo& Economy() const { return Record().economicalInfoHistory.back(); }
    DecisionStateInfo State(const std::string& id) const
    {
        for (const auto& s : Record().admInfoHistory.back().decisionStates)
            if (s.decisionId == id)
                return s;
        // A decision without a state yields a default-constructed one instead of failing the test.
        return {};
    }

    // Leaves the date unset; the tests stamp it with the record's current date before they submit
    // the answer.
    static GE_Record Answer(GE_DecisionCostType cost, float costAmount, GE_DecisionEffectType effect,
                            float effectCount, float effectPercentage = 0.0f)
    {
        GE_Record r;
        r.geId = "ge01";
        r.selectedDecision.title = "Answer";
        r.selectedDecision.cost = cost;
        r.selectedDecision.costAmount = costAmount;
        r.selectedDecision.effect = effect;
        r.selectedDecision.effectCount = effectCount;
        r.selectedDecision.effectPercentage = effectPercentage;
        return r;
    }
};

TEST_F(PlayerActionsTest, SwitchingADecisionPaysByItsStateAndKeepsEarlierDays)
{
    const AdmDecision& curfew = Decision("dec01"); // admCost 20, admReopenCost 5, moneyCost 500
    struct Case
    {
        bool isOn;
        float admPaid;
        // The first switch-on costs 20 adm and 500 money, a later one the reopen price of 5 adm
        // and no money, and switching off after a normal switch-on is free.
        float moneyPaid;
    } cases[] = {{true, 20.0f, 500.0f}, {false, 0.0f, 0.0f}, {true, 5.0f, 0.0f}, {false, 0.0f, 0.0f}};
    for (const auto& c : cases)
    {
        // Balances are compared with those just before the switch, so whatever a day step changes
        // in between has no influence.
        float adm = Adm(), money = Money();
        events.clear();
        Do(system->ToogleDecision(curfew));
        EXPECT_EQ(Adm(), adm - c.admPaid);
        EXPECT_EQ(Money(), money - c.moneyPaid);
        EXPECT_EQ(State("dec01").isOn, c.isOn);
        EXPECT_TRUE(State("dec01").isOnBefore);
        EXPECT_EQ(events, (std::vector<std::string>{
                              "loaded:1", fmt::format("decision:Decision_Curfew:{}:1", c.isOn ? 1 : 0)}));
        // Moves on so that the next switch lands in a new daily entry. Without it, all four would
        // overwrite the same day's states.
        StepDays(1);
    }
    // Switched on on day 0, off on day 1, on on day 2: each day keeps its own states.
    EXPECT_TRUE(Record().admInfoHistory[0].decisionStates[0].isOn);
    EXPECT_FALSE(Record().admInfoHistory[1].decisionStates[0].isOn);
    EXPECT_TRUE(Record().admInfoHistory[2].decisionStates[0].isOn);
}

TEST_F(PlayerActionsTest, AStoredDecisionOnButNeverOnBeforePaysOnlyMoneyToSwitchOff)
{
    // Edits the backend's record by hand, because a switch through the system sets isOnBefore the
    // first time and could never produce this pair.
    auto& states = network->lastLoaded->admInfoHistory.back().decisionStates;
    states[0].isOn = true;
    states[0].isOnBefore = false;
    float adm = Adm(), money = Money();
    Do(system->ToogleDecision(Decision("dec01")));
    EXPECT_EQ(Adm(), adm);
    EXPECT_EQ(Money(), money - 500.0f);
    EXPECT_FALSE(State("dec01").isOn);
}

TEST_F(PlayerActionsTest, SwitchingADecisionWithoutStateFailsAndChangesNothing)
{
    std::string before = ToJson(Record());
    AdmDecision unknown;
    unknown._id = "dec99";
    // The price is there so that a charge made before the state lookup fails would show up in the
    // JSON comparison.
    unknown.admCost = 10.0f;
    // Uses Await rather than Do, which would abort on a failed task. A failure must not even raise
    // the loaded event.
    auto task = system->ToogleDecision(unknown);
    ASSERT_TRUE(Await(task));
    EXPECT_TRUE(task.IsFailed());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ToJson(*network->lastLoaded), before);
}

TEST_F(PlayerActionsTest, AddAdmAndAddMoneyTakeSignedAmounts)
{
    Do(system->AddAdm(-12.5f));
    Do(system->AddMoney(-300.0f));
    EXPECT_EQ(Adm(), -12.5f);
    EXPECT_EQ(Money(), -300.0f) << "the backend checks no balance";
}

TEST_F(PlayerActionsTest, ExchangeAddsBothSignedAmountsAndNamesItsDirection)
{
    Do(system->AddAdm(100.0f));
    struct Case
    {
        float adm, money;
        float expectedAdm, expectedMoney;
        // The cases build on each other from 100 adm and 0 money: 100 - 150 gives -50, then -50 +
        // 100 gives 50, while money goes 0, 1000, -500, -400. Negative adm with positive money
        // reports 0, the reverse reports 1, and a zero adm amount raises no exchange event.
        std::vector<std::string> expectedEvents;
    } cases[] = {
        {-150.0f, 1000.0f, -50.0f, 1000.0f, {"loaded:1", "exchange:0"}},
        {100.0f, -1500.0f, 50.0f, -500.0f, {"loaded:1", "exchange:1"}},
        {0.0f, 100.0f, 50.0f, -400.0f, {"loaded:1"}},
    };
    for (const auto& c : cases)
    {
        events.clear();
        Do(system->Exchange(c.adm, c.money));
        EXPECT_EQ(Adm(), c.expectedAdm);
        EXPECT_EQ(Money(), c.expectedMoney);
        EXPECT_EQ(events, c.expectedEvents);
    }
}

TEST_F(PlayerActionsTest, AnExchangesHalvesAreSeparateSteps)
{
    std::vector<std::string> order;
    // Goes to the network directly and does not wait, so that the AddMoney below is issued while
    // the exchange is still pending.
    auto exchange = network->Exchange(-150.0f, 1000.0f);
    exchange.Then([&](const PlayerInfoTask&) { order.push_back("exchange"); });
    network->AddMoney(1.0f).Then(
        [&](const PlayerInfoTask&)
        {
            order.push_back("money");
            EXPECT_EQ(Adm(), -150.0f) << "the adm half has run";
            EXPECT_EQ(Money(), 1.0f) << "the money half has not";
        });
    // Both callbacks capture locals by reference, so the test waits here until they have run. The
    // final 1001 is the 1 added in between plus the exchange's 1000, which shows that the second
    // half works on the current balance and not on an older one.
    ASSERT_TRUE(Await(exchange));
    EXPECT_EQ(order, (std::vector<std::string>{"money", "exchange"}));
    EXPECT_EQ(Money(), 1001.0f);
}

TEST_F(PlayerActionsTest, AnExchangeWhoseAdmHalfFailsLeavesTheMoney)
{
    // An empty adm history makes the first half fail. From here on Adm() must not be called, since
    // it takes back() of that empty list.
    network->lastLoaded->admInfoHistory.clear();
    float money = Money();
    auto task = system->Exchange(-150.0f, 1000.0f);
    ASSERT_TRUE(Await(task));
    EXPECT_TRUE(task.IsFailed());
    EXPECT_EQ(Money(), money);
}

TEST_F(PlayerActionsTest, PurchasesPayTheSettingsPriceWithoutCheckingTheMoney)
{
    CountrySettings settings = *economy->countrySettings;
    Do(system->HealthCareCapacityUpgrade(settings));
    // Capacity rises by 1000 from the initial 1000. The running balance then shows the prices: 0 -
    // 100 = -100, then -10000 for research and -500 for the recovery level.
    EXPECT_EQ(Economy().totalHealthCareCapacity, 2000.0f);
    EXPECT_EQ(Money(), -100.0f);
    Do(system->VaccineResearch(settings));
    EXPECT_EQ(Economy().vaccineResearch, 0.2f);
    EXPECT_EQ(Money(), -10100.0f);
    Do(system->RecoveryLevelUpgrade(settings));
    EXPECT_EQ(Economy().upgratedRecoveryLevel, 1.0f);
    EXPECT_EQ(Money(), -10600.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:1", "capacity", "loaded:1", "research", "loaded:1",
                                                "recovery"}));

    // With a single level, one step adds a whole 1.0 to the 0.2 already reached. The sum of 1.2 is
    // kept as it is, not cut to 1, and still counts as completed.
    CountrySettings complete;
    complete.vaccineResearchCostPerLevel = 0.0f;
    complete.vaccineResearchLevelCount = 1;
    Do(system->VaccineResearch(complete));
    EXPECT_EQ(Economy().vaccineResearch, 1.2f);
    EXPECT_TRUE(system->IsVaccineResearchCompleted());
}

TEST_F(PlayerActionsTest, FiveResearchStepsCompleteTheVaccine)
{
    CountrySettings settings = *economy->countrySettings;
    for (int i = 0; i < 4; ++i)
        Do(system->VaccineResearch(settings));
    EXPECT_FALSE(system->IsVaccineResearchCompleted());
    Do(system->VaccineResearch(settings));
    // Progress is a float sum of fifths, so the message prints the value reached in case rounding
    // leaves it short of completion.
    EXPECT_TRUE(system->IsVaccineResearchCompleted()) << Economy().vaccineResearch;
}

TEST_F(PlayerActionsTest, EveryAnswerCostAndEffectChangesItsOwnField)
{
    using C = GE_DecisionCostType;
    using E = GE_DecisionEffectType;
    struct Case
    {
        const char* name;
        GE_Record answer;
        // Expected values after the answer. An untouched game has 0, 0, 1000, 0, 0, 1, so a
        // difference from that row is the answer's doing: 0 - 300 + 1000 = 700 money, or 1 + 500 =
        // 501 cases. The large unused amounts, such as 999 or 500, would stand out if the wrong
        // field were read.
        float adm, money, capacity, recovery, research, cases;
    } cases[] = {
        {"money cost, money effect", Answer(C::MONEY, 300, E::MONEY, 1000), 0, 700, 1000, 0, 0, 1},
        {"adm cost, adm effect", Answer(C::ADM, 30, E::ADM, 5), -25, 0, 1000, 0, 0, 1},
        {"ad costs nothing", Answer(C::AD, 999, E::NONE, 0), 0, 0, 1000, 0, 0, 1},
        {"none costs nothing", Answer(C::NONE, 999, E::HEALTHCARE_CAPACITY_INCREMENT, 250), 0, 0, 1250, 0, 0,
         1},
        {"recovery is one level", Answer(C::NONE, 0, E::HEALTCARE_RECOVERY_LEVEL, 3), 0, 0, 1000, 1, 0, 1},
        {"research reads the percentage", Answer(C::NONE, 0, E::VACCINE_RESEARCH_PERCENTAGE, 500, 0.1f), 0, 0,
         1000, 0, 0.1f, 1},
        {"case increment", Answer(C::NONE, 0, E::CASE_INCREMENT, 500), 0, 0, 1000, 0, 0, 501},
        {"case percentage acts as a buff only", Answer(C::NONE, 0, E::CASE_INCREMENT_PERCENTAGE, 500, 0.5f),
         0, 0, 1000, 0, 0, 1},
        {"capacity percentage acts as a buff only",
         Answer(C::NONE, 0, E::HEALTHCARE_CAPACITY_PERCENTAGE, 500, 0.5f), 0, 0, 1000, 0, 0, 1},
    };
    for (auto& c : cases)
    {
        // Starts each case from the same base. The reload also replaces the components behind the
        // fixture's pointers, so references into the previous record must not be kept across it.
        LoadGameScene();
        NewGame();
        c.answer.date = Record().date;
        float active = History("AAA").olderCaseInfos.back().activeCaseCount;
        Do(system->AddEventRecord(c.answer));
        EXPECT_EQ(Adm(), c.adm) << c.name;
        EXPECT_EQ(Money(), c.money) << c.name;
        EXPECT_EQ(Economy().totalHealthCareCapacity, c.capacity) << c.name;
        EXPECT_EQ(Economy().upgratedRecoveryLevel, c.recovery) << c.name;
        EXPECT_EQ(Economy().vaccineResearch, c.research) << c.name;
        EXPECT_EQ(History("AAA").olderCaseInfos.back().totalCaseCount, c.cases) << c.name;
        // A case increment raises the total but leaves the active count alone.
        EXPECT_EQ(History("AAA").olderCaseInfos.back().activeCaseCount, active) << c.name;
        ASSERT_EQ(Record().gameEventHistory.size(), 1u) << c.name;
        EXPECT_EQ(Record().gameEventHistory[0], c.answer) << c.name;
        EXPECT_EQ(events, (std::vector<std::string>{"loaded:1", "event:ge01"})) << c.name;
    }
}

TEST_F(PlayerActionsTest, ACaseIncrementGrowsTheNextDayFromTheRaisedTotal)
{
    StepDays(3);
    GE_Record answer = Answer(GE_DecisionCostType::NONE, 0, GE_DecisionEffectType::CASE_INCREMENT, 500);
    answer.date = Record().date;
    float total = History("AAA").olderCaseInfos.back().totalCaseCount;
    Do(system->AddEventRecord(answer));
    EXPECT_EQ(History("AAA").olderCaseInfos.back().totalCaseCount, total + 500.0f);
    StepDays(1);
    // Fetched after the day step, because the step adds an entry and a reference taken earlier
    // could dangle.
    const auto& last = History("AAA").olderCaseInfos.back();
    // The brackets repeat the order of the additions, as the floats are compared exactly.
    EXPECT_EQ(last.totalCaseCount, (total + 500.0f) + last.totalCaseIncrement);
    EXPECT_GT(last.totalCaseIncrement, 100.0f) << "the growth applies to the raised total";
}

} // namespace
