// Play tests of the player's insight into the running game on the real backend and player info system:
// the breakdown of a day's change, the forecast against the game stepped on, the history series and
// the event log.
#include "state/play/GameSceneFixture.h"

#include "sim/EconomyRules.h"
#include "state/insight/DayBreakdown.h"
#include "state/insight/EventLog.h"
#include "state/insight/Forecast.h"
#include "state/insight/HistorySeries.h"

using namespace game;
using namespace game::Insight;

namespace
{

// Every test plays a real game through the fixture, then asks the insight functions about it and
// compares their answers with the record or with the same game stepped further. A test starts with
// NewGame, steps to a chosen day, acts there and reads the results, so an action belongs to the
// day reached by the steps before it. Breakdowns draw on both the record and the action ledger,
// while forecast, history and event log work from the record without the ledger. Expected floats
// are mostly compared exactly, so the insight code has to repeat the game's arithmetic and not
// merely come close.
class InsightPlayTest : public testing_support::GameSceneFixture
{
protected:
    // The base SetUp registers the scene and points to the test data, so it has to run before the
    // scene is loaded. Loading fills the fixture's pointers such as system and table, but each
    // test still starts its own game.
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        LoadGameScene();
    }

    // Collects the sources afresh on each call, so the result reflects the game as it stands now.
    // The result is empty for day 0, which has no previous day to compare with.
    std::optional<FigureBreakdown> Breakdown(BreakdownFigure figure, int32_t day)
    {
        BreakdownSources sources{Record(), *system->SelectedCountry(), table->pandemiSettings,
                                 decisions->decisions, system->Ledger()};
        return BreakDown(sources, figure, day);
    }

    // The economical history holds one entry per day counted from day 0, so 13 entries mean that
    // today is day 12.
    int32_t Today() const { return static_cast<int32_t>(Record().economicalInfoHistory.size()) - 1; }

    void Toggle(const std::string& id)
    {
        Do(system->ToogleDecision(Decision(id)));
        Step(2);
    }

    // An answer with a buff that runs `days` days from today.
    GE_Record Buff(const std::string& id, GE_DecisionEffectType effect, float percentage, int32_t days,
                   GE_DecisionCostType cost = GE_DecisionCostType::NONE, float costAmount = 0.0f)
    {
        GE_Record r;
        r.geId = id;
        r.selectedDecision.title = id + "_Answer";
        r.selectedDecision.effect = effect;
        r.selectedDecision.effectPercentage = percentage;
        r.selectedDecision.isEffectBuff = true;
        r.selectedDecision.buffDayCount = days;
        r.selectedDecision.cost = cost;
        r.selectedDecision.costAmount = costAmount;
        // The buff is dated on the game's current day, so build the answer after stepping to the
        // day it should start.
        r.date = system->Date();
        return r;
    }
};

// Actions fall on two days: switches, answers and the exchange on day 12, the capacity upgrade on
// day 13. Three more steps bring the game to day 16, so the loop checks days 1 to 16, quiet ones
// included, for four figures each.
TEST_F(InsightPlayTest, TheTermsOfEveryFigureAddUpToTheRecordedChange)
{
    NewGame("AAA", 1);
    StepDays(12);
    Toggle("dec01"); // adm −20, money −500; −20 % growth, −10 % income from tomorrow
    Toggle("dec03");
    Do(system->AddEventRecord(Buff("ev_masks", GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE, -0.1f, 5,
                                   GE_DecisionCostType::ADM, 15.0f)));
    GE_Record cases = Buff("ev_tourists", GE_DecisionEffectType::CASE_INCREMENT, 0.0f, 0);
    // This turns the answer into a one-off: 40 cases added at once instead of a percentage running
    // over days. It has no cost, so it shows up among the case actions but not among the adm ones.
    cases.selectedDecision.isEffectBuff = false;
    cases.selectedDecision.effectCount = 40.0f;
    Do(system->AddEventRecord(cases));
    Do(system->Exchange(-150.0f, 1000.0f));
    StepDays(1);
    Do(system->HealthCareCapacityUpgrade(*economy->countrySettings));
    StepDays(3);

    for (int32_t day = 1; day <= Today(); ++day)
        for (auto figure : {BreakdownFigure::TotalCases, BreakdownFigure::CriticalCases,
                            BreakdownFigure::Money, BreakdownFigure::Adm})
        {
            auto b = Breakdown(figure, day);
            ASSERT_TRUE(b) << "day " << day;
            EXPECT_EQ(CheckIdentities(*b), "") << "day " << day << " figure " << static_cast<int>(figure);
        }

    // Day 12's own actions: the switches' costs, the answers and the exchange, in the order applied.
    auto money = Breakdown(BreakdownFigure::Money, 12);
    ASSERT_TRUE(money);
    // Only dec01 and the exchange move money. dec03 and the ev_masks answer are paid in adm, which
    // is why the adm list below has four entries for the same day.
    ASSERT_EQ(money->actions.size(), 2u);
    EXPECT_EQ(money->actions[0].cause, LedgerCause::DecisionSwitch);
    EXPECT_EQ(money->actions[0].refId, "dec01");
    EXPECT_EQ(money->actions[0].amount, -500.0f);
    EXPECT_EQ(money->actions[1].cause, LedgerCause::Exchange);
    EXPECT_EQ(money->actions[1].amount, 1000.0f);
    auto adm = Breakdown(BreakdownFigure::Adm, 12);
    ASSERT_EQ(adm->actions.size(), 4u);
    EXPECT_EQ(adm->actions[0].amount, -20.0f);
    EXPECT_EQ(adm->actions[1].refId, "dec03");
    EXPECT_EQ(adm->actions[2].cause, LedgerCause::EventCost);
    EXPECT_EQ(adm->actions[2].amount, -15.0f);
    EXPECT_EQ(adm->actions[3].cause, LedgerCause::Exchange);
    auto total = Breakdown(BreakdownFigure::TotalCases, 12);
    ASSERT_EQ(total->actions.size(), 1u);
    EXPECT_EQ(total->actions[0].amount, 40.0f);
    EXPECT_EQ(total->actions[0].refId, "ev_tourists");

    // Day 13 grows under the switched decision and the buff, counted twice as the step counts it.
    auto growth = Breakdown(BreakdownFigure::TotalCases, 13);
    ASSERT_EQ(growth->decisionShares.size(), 2u) << "dec03 has no growth effect but is in force";
    EXPECT_EQ(growth->decisionShares[0].id, "dec01");
    EXPECT_EQ(growth->decisionShares[1].value, 0.0f);
    ASSERT_EQ(growth->buffShares.size(), 1u);
    EXPECT_EQ(growth->buffShares[0].id, "ev_masks");
    // dec01 gives -0.2 and ev_masks gives -0.1 twice, about -0.4 in total. The brackets keep the
    // order of the float additions, since the comparison is exact.
    EXPECT_EQ(growth->effect, (-0.2f + -0.1f) + -0.1f);
    auto income = Breakdown(BreakdownFigure::Money, 13);
    EXPECT_EQ(income->incomeEffect, -0.1f);
    // The income effect of -0.1 leaves a factor of 0.9, so the step gives 630 - 175 = 455. The
    // upgrade bought later that day is not part of it and appears as an action instead.
    EXPECT_EQ(income->stepChange, 0.9f * 700.0f - 175.0f);
    ASSERT_EQ(income->actions.size(), 1u);
    EXPECT_EQ(income->actions[0].cause, LedgerCause::HealthCareCapacity);
    EXPECT_FALSE(Breakdown(BreakdownFigure::Money, 0)) << "the first day has no day before";
}

TEST_F(InsightPlayTest, AfterALoadTheDaysActionsBeforeItAreOneTermAndTheTermsStillAddUp)
{
    NewGame("AAA");
    StepDays(4);
    Toggle("dec05");
    // The pause has to come before GoToday, so that the game read back already contains the
    // switch. The ledger no longer lists that switch afterwards, and its -70 can only appear as
    // the lump sum earlierToday.
    network->OnApplicationPause(true); // stored with today's switch
    Do(system->GoToday());
    Do(system->Exchange(-150.0f, 1000.0f));

    auto money = Breakdown(BreakdownFigure::Money, Today());
    ASSERT_TRUE(money);
    EXPECT_FALSE(money->ledgerComplete);
    EXPECT_EQ(money->earlierToday, -70.0f) << "the switch before the load";
    ASSERT_EQ(money->actions.size(), 1u);
    // Replaying the terms must reach today's money exactly, with the lump sum of -70 and the
    // listed exchange of +1000 both included.
    EXPECT_EQ(Replay(*money), money->today);
    EXPECT_EQ(CheckIdentities(*money), "");
    StepDays(1);
    auto next = Breakdown(BreakdownFigure::Money, Today());
    EXPECT_TRUE(next->ledgerComplete) << "the days after the load are whole again";
    EXPECT_EQ(CheckIdentities(*next), "");
}

// 250 is added on day 3 and 111 on day 4. Going back one day removes day 4 together with its
// ledger entries, while the entry of day 3 has to survive.
TEST_F(InsightPlayTest, AStepBackForgetsTheActionsOfTheRemovedDays)
{
    NewGame("AAA");
    StepDays(3);
    Do(system->AddMoney(250.0f));
    StepDays(1);
    Do(system->AddMoney(111.0f));
    Do(system->GoPreviousDay(1));
    ASSERT_EQ(network->ledger.OfDay(4).size(), 0u);
    auto money = Breakdown(BreakdownFigure::Money, Today());
    ASSERT_EQ(money->actions.size(), 1u);
    EXPECT_EQ(money->actions[0].amount, 250.0f);
    EXPECT_EQ(CheckIdentities(*money), "");
}

// The counterpart to the tests expecting an empty text from CheckIdentities: it shows that the
// check can fail. The breakdown gets an empty decision list although the recorded day grew under
// dec01.
TEST_F(InsightPlayTest, TheCheckFailsWhenTheBreakdownDoesNotSeeWhatTheStepSaw)
{
    NewGame("AAA");
    StepDays(2);
    Toggle("dec01");
    StepDays(1);
    const std::vector<AdmDecision> none;
    BreakdownSources blind{Record(), *system->SelectedCountry(), table->pandemiSettings, none,
                           system->Ledger()};
    auto b = BreakDown(blind, BreakdownFigure::TotalCases, Today());
    ASSERT_TRUE(b);
    EXPECT_NE(CheckIdentities(*b), "") << "without the decision the growth is not the record's";
}

// The forecast against the same game stepped on with the same decisions and no events.
TEST_F(InsightPlayTest, TheForecastIsTheGameSteppedOnWithTheSameDecisions)
{
    struct Case
    {
        int32_t startDay;
        std::vector<std::string> decisionsOn;
        float buff; // a case-growth buff answered on the start day, running 5 days (0: none)
        int32_t difficulty;
    };
    const Case cases[] = {
        {0, {}, 0.0f, 0},
        {6, {"dec01"}, 0.0f, 1},
        {25, {"dec02", "dec04"}, -0.15f, 2}, // the capacity is crossed on the 11th day

        {40, {"dec01", "dec02", "dec05"}, 0.1f, 4},
    };
    for (const auto& c : cases)
    {
        NewGame("AAA", c.difficulty);
        StepDays(c.startDay);
        for (const auto& id : c.decisionsOn)
            Toggle(id);
        // Both buffs, of 5 and 3 days, run out within the 14 forecast days, so the forecast has to
        // drop each one on the right day.
        if (c.buff != 0.0f)
        {
            Do(system->AddEventRecord(
                Buff("ev_wave", GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE, c.buff, 5)));
            Do(system->AddEventRecord(
                Buff("ev_tents", GE_DecisionEffectType::HEALTHCARE_CAPACITY_PERCENTAGE, 0.3f, 3)));
        }
        Step(2);
        // A copy is needed because Record() refers to the live game; a reference would compare the
        // record with itself.
        const PlayerInfo before = Record();
        Forecast forecast = MakeForecast(Record(), *system->SelectedCountry(), table->pandemiSettings,
                                         decisions->decisions, 14);
        ASSERT_EQ(forecast.days.size(), 14u) << "start day " << c.startDay;
        EXPECT_EQ(Record(), before) << "the forecast leaves the game as it is";

        // Keeps the first day on which the health system is crashed and ignores later ones. If
        // that never happens it stays empty, and the forecast's value must then be empty too.
        std::optional<int32_t> crashIn;
        for (int32_t k = 1; k <= 14; ++k)
        {
            StepDays(1);
            // Entry 0 is tomorrow, not today: from start day 6, k = 1 is day 7 and k = 14 is day
            // 20.
            const ForecastDay& f = forecast.days[static_cast<size_t>(k - 1)];
            SCOPED_TRACE("start day " + std::to_string(c.startDay) + ", forecast day " + std::to_string(k));
            EXPECT_EQ(f.day, Today());
            EXPECT_EQ(f.cases, system->SelectedCountryLastCaseInfo());
            EXPECT_EQ(f.economy, system->LastEconomicalInfo());
            EXPECT_EQ(f.adm, system->LastAdmInfo());
            EXPECT_EQ(f.capacityEffect, system->CalculateOveralEfect().healthCapacityEffect);
            if (!crashIn && system->IsHealthSystemCrashed())
                crashIn = k;
        }
        EXPECT_EQ(forecast.capacityReachedIn, crashIn) << "start day " << c.startDay;
    }
}

TEST_F(InsightPlayTest, TheHistorySeriesFollowsTheRecordAndEndsWithTheForecast)
{
    NewGame("AAA");
    StepDays(10);
    Toggle("dec03"); // +25 % capacity
    StepDays(2);
    HistorySeries s = BuildHistorySeries(Record(), *system->SelectedCountry(), table->pandemiSettings,
                                         decisions->decisions, 14);
    // Ten and two steps give days 0 to 12, which are 13 recorded points; 14 forecast days make 27.
    // The index of the first forecast point is therefore also the number of recorded ones.
    ASSERT_EQ(s.firstForecast, 13u);
    ASSERT_EQ(s.points.size(), 27u);
    const auto& history = History("AAA").olderCaseInfos;
    for (size_t i = 0; i < s.firstForecast; ++i)
    {
        EXPECT_EQ(s.points[i].day, static_cast<int32_t>(i));
        EXPECT_FALSE(s.points[i].isForecast);
        EXPECT_EQ(s.points[i].Value(HistoryMetric::CriticalCases), history[i].criticalCaseCount);
        EXPECT_EQ(s.points[i].Value(HistoryMetric::Money), Record().economicalInfoHistory[i].totalMoney);
    }
    // Capacity follows the decisions in force on each day, not today's: day 9 stays at 1000 and
    // day 10, when dec03 was switched on, shows 1250.
    EXPECT_EQ(s.points[9].Value(HistoryMetric::Capacity), 1000.0f);
    EXPECT_EQ(s.points[10].Value(HistoryMetric::Capacity), 1000.0f * (0.25f + 1.0f)) << "switched on day 10";
    EXPECT_TRUE(s.points[13].isForecast);
    EXPECT_EQ(s.points[13].day, 13);
}

TEST_F(InsightPlayTest, TheEventLogListsEveryAnswerWithItsDaysLeft)
{
    NewGame("AAA");
    StepDays(3);
    Do(system->AddEventRecord(Buff("ev_a", GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE, -0.1f, 4)));
    StepDays(2);
    GE_Record money = Buff("ev_b", GE_DecisionEffectType::MONEY, 0.0f, 0, GE_DecisionCostType::ADM, 10.0f);
    money.selectedDecision.isEffectBuff = false;
    money.selectedDecision.effectCount = 300.0f;
    Do(system->AddEventRecord(money));
    auto rows = BuildEventLog(Record(), {});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].eventId, "ev_b") << "the latest first";
    EXPECT_EQ(rows[0].day, 5);
    EXPECT_FALSE(rows[0].isBuff);
    EXPECT_EQ(rows[1].eventId, "ev_a");
    EXPECT_EQ(rows[1].day, 3);
    EXPECT_TRUE(rows[1].isBuff);
    // Answered on day 3 for 4 days and read on day 5: 4 - 2 = 2 days left.
    EXPECT_EQ(rows[1].daysLeft, 2);
    StepDays(3);
    // The log is built again because the earlier rows do not follow the game. On day 8 five days
    // have passed since the answer, and the days left stop at 0 instead of going to -1.
    EXPECT_EQ(BuildEventLog(Record(), {})[1].daysLeft, 0) << "ended";
}

} // namespace
