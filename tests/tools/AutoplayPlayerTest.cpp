// The scripted players' choices on small views: the careful player ranks measures by effect per
// cost, tightens only on a rising projection, lifts after the wave, sells idle adm and never buys it
// back; the answers each strategy gives.
#include "AutoplayPlayer.h"

#include <gtest/gtest.h>

namespace
{

using tool::ActionKind;
using tool::DecisionView;
using tool::GameView;
using tool::PlayerAction;

DecisionView Measure(float pm, float adm, float economy = 0.0f)
{
    DecisionView d;
    d.pmEffect = pm;
    d.admCostDue = adm;
    d.economicalEffect = economy;
    return d;
}

// A middle country on day 40: money and adm to spare, hospitals at `load` (yesterday `previous`).
GameView View(float load, float previous)
{
    GameView v;
    v.day = 40;
    v.adm = 500.0f;
    v.admIncome = 50.0f;
    v.money = 5000.0f;
    v.income = 700.0f;
    v.expence = 210.0f;
    v.dailyBalance = 490.0f;
    v.criticalRatio = load;
    v.previousCriticalRatio = previous;
    v.admToMoneyAdm = 150.0f;
    v.admToMoneyMoney = 1000.0f;
    v.moneyToAdmMoney = 1500.0f;
    v.moneyToAdmAdm = 100.0f;
    v.researchDaysLeft = 50;
    return v;
}

std::optional<PlayerAction> Toggle(size_t index)
{
    return PlayerAction{ActionKind::ToggleDecision, index};
}

TEST(AutoplaySensible, TightensWithTheBestMeasureForItsCostNotTheCheapest)
{
    GameView v = View(0.45f, 0.42f); // a week ahead: about 0.73, above the tightening line
    v.decisions = {Measure(-0.05f, 100.0f), Measure(-0.30f, 200.0f), Measure(-0.40f, 400.0f)};
    EXPECT_EQ(tool::SensibleAction(v), Toggle(1)) << "0.30 for 200 beats 0.05 for 100 and 0.40 for 400";

    // A measure that costs much income is worth less than its case effect alone says.
    v.decisions[1].economicalEffect = -0.3f;
    EXPECT_EQ(tool::SensibleAction(v), Toggle(2));

    // One it cannot pay is passed over for the next best.
    v.decisions[1].economicalEffect = 0.0f;
    v.adm = 150.0f;
    EXPECT_EQ(tool::SensibleAction(v), Toggle(0));
}

TEST(AutoplaySensible, CountsOnlyWhatAMeasureAddsToTheOneItSupersedes)
{
    GameView v = View(0.45f, 0.42f);
    // The full lockdown supersedes the curfew that is already on: only the difference counts.
    DecisionView curfew = Measure(-0.30f, 100.0f);
    curfew.isOn = curfew.effective = true;
    DecisionView lockdown = Measure(-0.35f, 150.0f);
    lockdown.supersedes = {0};
    v.decisions = {curfew, lockdown, Measure(-0.10f, 120.0f)};
    EXPECT_EQ(tool::SensibleAction(v), Toggle(2));
}

TEST(AutoplaySensible, WaitsWhileTheProjectionIsLowAndLiftsAfterTheWave)
{
    GameView v = View(0.30f, 0.30f); // steady, a week ahead still 0.30
    v.adm = 200.0f;                  // not enough to sell and keep the best measure's price
    v.decisions = {Measure(-0.30f, 200.0f)};
    EXPECT_EQ(tool::SensibleAction(v), std::nullopt);

    // Falling load: the measure that gives least for the income it costs comes off first.
    GameView after = View(0.20f, 0.25f);
    DecisionView cheap = Measure(-0.30f, 100.0f, -0.05f);
    DecisionView dear = Measure(-0.30f, 100.0f, -0.30f);
    cheap.isOn = dear.isOn = true;
    after.decisions = {cheap, dear};
    EXPECT_EQ(tool::SensibleAction(after), Toggle(1));
    after.day = 15; // not in the first weeks, before the wave has come
    EXPECT_NE(tool::SensibleAction(after), Toggle(1));
}

TEST(AutoplaySensible, SellsIdleAdmAndNeverBuysItBack)
{
    GameView v = View(0.10f, 0.10f);
    v.adm = 1000.0f;
    v.canExchangeAdmToMoney = true;
    v.decisions = {Measure(-0.30f, 200.0f)};
    EXPECT_EQ(tool::SensibleAction(v), (PlayerAction{ActionKind::ExchangeAdmToMoney, 0}));
    v.adm = 300.0f; // selling would leave less than the best measure needs
    EXPECT_EQ(tool::SensibleAction(v), std::nullopt);

    // A wave is coming and the best measure lacks only adm.
    GameView wave = View(0.45f, 0.42f);
    wave.adm = 50.0f;
    wave.money = 20000.0f;
    wave.canExchangeMoneyToAdm = true;
    wave.decisions = {Measure(-0.30f, 100.0f)};
    EXPECT_EQ(tool::SensibleAction(wave), (PlayerAction{ActionKind::ExchangeMoneyToAdm, 0}));
    wave.memory.Note(ActionKind::ExchangeAdmToMoney);
    wave.memory.NewDay();
    EXPECT_EQ(tool::SensibleAction(wave), std::nullopt) << "a player that sold adm does not buy it back";
}

TEST(AutoplaySensible, ResearchKeepsAReserveAndTheWaveComesFirst)
{
    GameView v = View(0.10f, 0.10f);
    v.canResearch = true;
    v.researchCost = 18000.0f;
    v.money = 18500.0f; // less than the price and the reserve
    EXPECT_EQ(tool::SensibleAction(v), std::nullopt);
    v.money = 19000.0f;
    EXPECT_EQ(tool::SensibleAction(v), (PlayerAction{ActionKind::VaccineResearch, 0}));

    v.criticalRatio = 0.45f;
    v.previousCriticalRatio = 0.42f;
    v.decisions = {Measure(-0.30f, 100.0f)};
    EXPECT_EQ(tool::SensibleAction(v), Toggle(0)) << "a rising wave is met before research";
}

game::GE_Decision Answer(game::GE_DecisionCostType cost, float costAmount, game::GE_DecisionEffectType effect,
                         float amount)
{
    game::GE_Decision a;
    a.cost = cost;
    a.costAmount = costAmount;
    a.effect = effect;
    if (a.IsEffectPercentage())
        a.effectPercentage = amount;
    else
        a.effectCount = amount;
    return a;
}

TEST(AutoplayAnswers, EachStrategyAnswersWhatItCanPay)
{
    using game::GE_DecisionCostType;
    using game::GE_DecisionEffectType;
    game::GameEvent e;
    e.decisions = {
        Answer(GE_DecisionCostType::MONEY, 90000.0f, GE_DecisionEffectType::HEALTHCARE_CAPACITY_PERCENTAGE,
               0.2f),
        Answer(GE_DecisionCostType::NONE, 0.0f, GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE, 0.1f),
        Answer(GE_DecisionCostType::ADM, 100.0f, GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE, -0.1f),
    };
    GameView v = View(0.2f, 0.2f);
    auto never = [](int32_t) { return 0; };
    EXPECT_EQ(tool::ChooseAnswer(tool::AutoplayStrategy::Passive, e, v, never), 1u)
        << "the first answer it can pay (the first costs more than the purse)";
    EXPECT_EQ(tool::ChooseAnswer(tool::AutoplayStrategy::Sensible, e, v, never), 2u)
        << "fewer cases for adm it has";
    EXPECT_EQ(tool::ChooseAnswer(tool::AutoplayStrategy::Random, e, v, [](int32_t n) { return n - 1; }), 2u);
    v.money = 0.0f;
    v.adm = 0.0f;
    e.decisions.erase(e.decisions.begin() + 1);
    EXPECT_EQ(tool::ChooseAnswer(tool::AutoplayStrategy::Sensible, e, v, never), std::nullopt);
}

} // namespace
