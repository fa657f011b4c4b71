// Economy rules: initial records, income and balance, daily step, purchases, exchanges, the
// decision switch price table, event answer costs and the end-of-game thresholds.
#include "SimFixtures.h"

#include "sim/EconomyRules.h"

#include <gtest/gtest.h>

using namespace game;
namespace CE = game::CountryExtensions;
namespace ER = game::EconomyRules;

TEST(SimEconomy, InitialRecords)
{
    struct Case
    {
        float moneyPerLevel;
        int32_t level;
        float income, expence;
    };
    // Income is money per level times level, cut to a whole number, and the expense is a quarter
    // of the cut value. 100.5 × 3 = 301.5 gives 301 and then 75.25; a quarter of the uncut value
    // would be 75.375. 0.7 × 1 is cut to 0, so the expense is 0 too.
    const Case cases[] = {
        {100.0f, 7, 700.0f, 175.0f},
        {100.5f, 3, 301.0f, 75.25f},
        {100.0f, 0, 0.0f, 0.0f},
        {0.7f, 1, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        auto country = sim_test::ReferenceCountry();
        country.stats.economicalLevel = c.level;
        CountrySettings settings;
        settings.moneyIncomePerEconomicalLevel = c.moneyPerLevel;
        auto e = CE::InitialEconomicalInfo(country, settings);
        EXPECT_EQ(e.income, c.income) << c.moneyPerLevel << " × " << c.level;
        EXPECT_EQ(e.expence, c.expence) << c.moneyPerLevel << " × " << c.level;
        EXPECT_EQ(e.countryId, "REF");
        EXPECT_EQ(e.days, 0);
        EXPECT_EQ(e.date, country.pandemiInfo.startDate);
        EXPECT_EQ(e.totalMoney, 0.0f);
        EXPECT_EQ(e.vaccineResearch, 0.0f);
        EXPECT_EQ(e.totalHealthCareCapacity, 1000.0f);
        EXPECT_EQ(e.upgratedRecoveryLevel, 0.0f);
    }

    auto country = sim_test::ReferenceCountry();
    // Three entries, the last with an id of its own, show that the decision states follow the
    // country's list in length and order.
    country.pandemiInfo.decisionList.resize(3);
    country.pandemiInfo.decisionList[2].admDecisionId = "x";
    country.stats.administrationLevel = 4;
    CountrySettings settings;
    settings.admIncomePerAdministrationLevel = 2.5f;
    auto a = CE::InitialAdmInfo(country, settings);
    EXPECT_EQ(a.admIncrementValue, 10.0f); // not truncated: 2.5 × 4
    settings.admIncomePerAdministrationLevel = 0.3f;
    // The expected value is computed in float as well, so exact comparison holds.
    EXPECT_EQ(CE::InitialAdmInfo(country, settings).admIncrementValue, 0.3f * 4.0f);
    ASSERT_EQ(a.decisionStates.size(), 3u);
    EXPECT_EQ(a.decisionStates[0], (DecisionStateInfo{"dec01", false, false}));
    EXPECT_EQ(a.decisionStates[2].decisionId, "x");
    EXPECT_EQ(a.admValue, 0.0f);
    EXPECT_EQ(a.days, 0);
    EXPECT_EQ(a.date, country.pandemiInfo.startDate);
    EXPECT_EQ(a.overalDecisionEffect, DecisionEffect{});
}

TEST(SimEconomy, IncomeBalanceAndDailyStep)
{
    EconomicalInfo e;
    e.income = 700.0f;
    e.expence = 175.0f;
    struct Case
    {
        float economicalEffect;
        float trueIncome, balance;
    };
    // True income is (effect + 1) × income, and the balance takes the full expense off it. With
    // -0.3 that is 0.7 × 700 = 490, less 175 = 315. At -0.75 the two cancel out; below that the
    // country loses money each day.
    const Case cases[] = {{0.0f, 700.0f, 525.0f},
                          {-0.3f, 490.0f, 315.0f},
                          {-0.75f, 175.0f, 0.0f},
                          {-0.8f, (-0.8f + 1.0f) * 700.0f, (-0.8f + 1.0f) * 700.0f - 175.0f}};
    for (const auto& c : cases)
    {
        DecisionEffect effect{0.0f, c.economicalEffect, 0.0f};
        EXPECT_FLOAT_EQ(CE::GetTrueIncome(e, effect), c.trueIncome) << c.economicalEffect;
        EXPECT_EQ(CE::GetBalance(e, effect), CE::GetTrueIncome(e, effect) - 175.0f);
        EXPECT_FLOAT_EQ(CE::GetBalance(e, effect), c.balance) << c.economicalEffect;
    }
    // The sign is checked on its own: an effect of -0.8 leaves 140 against an expense of 175.
    EXPECT_LT(CE::GetBalance(e, {0.0f, -0.8f, 0.0f}), 0.0f);

    // The thin form reads the combined effect source; none means no effect.
    EXPECT_EQ(CE::GetBalance(e), 525.0f);
    // The source is shared by the whole process, so it has to be emptied again below; otherwise
    // later tests would read this effect.
    CE::SetCombinedEffectSource([] { return DecisionEffect{0.0f, -0.3f, 0.0f}; });
    EXPECT_FLOAT_EQ(CE::GetBalance(e), 315.0f);
    CE::SetCombinedEffectSource({});

    // Three days of a game with administration level 4 and no spending.
    auto country = sim_test::ReferenceCountry();
    CountrySettings settings;
    auto money = CE::InitialEconomicalInfo(country, settings);
    auto adm = CE::InitialAdmInfo(country, settings);
    auto date = *country.pandemiInfo.startDate;
    // Each step takes yesterday's records and the new date and returns new records. The caller
    // moves the date on, while the rules count the days.
    for (int d = 1; d <= 3; ++d)
    {
        date = date.AddDays(1);
        auto nextMoney = ER::NextEconomicalInfo(money, DecisionEffect{}, date);
        auto nextAdm = ER::NextAdmInfo(adm, date);
        // Switching a state in the new record must leave the old one unchanged, which would fail
        // if both shared one list. The step is given an empty effect, so the switch does not alter
        // the money.
        nextAdm.decisionStates[0].isOn = !nextAdm.decisionStates[0].isOn; // the new day's list is its own
        EXPECT_NE(adm.decisionStates[0].isOn, nextAdm.decisionStates[0].isOn);
        money = nextMoney;
        adm = nextAdm;
    }
    // 40 points a day over three days; the decision switches cost nothing here because no price is
    // applied.
    EXPECT_EQ(adm.admValue, 120.0f);
    EXPECT_EQ(adm.days, 3);
    EXPECT_EQ(adm.date->ToString(), "04-01-2020");
    EXPECT_EQ(money.totalMoney, 3.0f * 525.0f);
    EXPECT_EQ(money.days, 3);
    // The daily step adds the balance to the total but leaves the income rate as it is.
    EXPECT_EQ(money.income, 700.0f);
    EXPECT_EQ(money.date, adm.date);
}

TEST(SimEconomy, Purchases)
{
    auto country = sim_test::ReferenceCountry();
    CountrySettings settings;
    EconomicalInfo e;
    e.totalMoney = 5000.0f;
    e.totalHealthCareCapacity = 1000.0f;

    // The purchases return a new record and leave the one passed in unchanged, so each purchase
    // below starts from 5000 again. Research takes 10000 and adds 0.2.
    auto research = ER::BuyVaccineResearch(e, settings);
    EXPECT_EQ(research.totalMoney, -5000.0f); // nothing checks that the money suffices
    EXPECT_EQ(research.vaccineResearch, 0.2f);
    auto capacity = ER::BuyHealthCareCapacity(e, settings, country);
    EXPECT_EQ(capacity.totalMoney, 4900.0f);
    EXPECT_EQ(capacity.totalHealthCareCapacity, 2000.0f);
    // The inner result feeds the outer call, so two levels cost 500 each: 5000 - 1000 = 4000.
    auto recovery = ER::BuyRecoveryLevel(ER::BuyRecoveryLevel(e, settings), settings);
    EXPECT_EQ(recovery.totalMoney, 4000.0f);
    EXPECT_EQ(recovery.upgratedRecoveryLevel, 2.0f);

    // Five steps complete the research; from 0.8 one step reaches exactly 1.
    EconomicalInfo r;
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FALSE(ER::IsResearchComplete(r)) << i;
        r = ER::BuyVaccineResearch(r, settings);
    }
    EXPECT_TRUE(ER::IsResearchComplete(r));
    EconomicalInfo at08;
    at08.vaccineResearch = 0.8f;
    EXPECT_EQ(ER::BuyVaccineResearch(at08, settings).vaccineResearch, 1.0f);
    // Progress is not capped: one more step from 1 goes on to about 1.2.
    EXPECT_GT(ER::BuyVaccineResearch(ER::BuyVaccineResearch(at08, settings), settings).vaccineResearch, 1.0f);
}

TEST(SimEconomy, Exchanges)
{
    CountrySettings settings;
    auto toMoney = ER::AdmToMoneyExchange(settings);
    auto toAdm = ER::MoneyToAdmExchange(settings);
    // The first amount is administration points, the second money; the side that pays is negative.
    // The two directions have their own rates: 150 points bring 1000 money, while 1500 money bring
    // 100 points.
    EXPECT_EQ(toMoney, (ER::ExchangeAmounts{-150.0f, 1000.0f}));
    EXPECT_EQ(toAdm, (ER::ExchangeAmounts{100.0f, -1500.0f}));
    EXPECT_EQ(ER::ExchangeTypeOf(toMoney), ExchangeType::AdmToMoney);
    EXPECT_EQ(ER::ExchangeTypeOf(toAdm), ExchangeType::MoneyToAdm);
    // The type is read from the signs, so amounts without one side paying and the other receiving
    // have no type. Zero does not count as paying.
    EXPECT_FALSE(ER::ExchangeTypeOf({1.0f, 1.0f}));
    EXPECT_FALSE(ER::ExchangeTypeOf({0.0f, 1.0f}));

    // Both amounts lose their fraction: 150.9 becomes 150 and 999.99 becomes 999, neither rounded
    // up.
    settings.admToMoneyExchange = {150.9f, 999.99f};
    EXPECT_EQ(ER::AdmToMoneyExchange(settings), (ER::ExchangeAmounts{-150.0f, 999.0f}));

    AdmInfo adm;
    adm.admValue = 200.0f;
    EconomicalInfo money;
    money.totalMoney = 10.0f;
    // Changes both records in place, unlike the purchases: 200 - 150 = 50 and 10 + 1000 = 1010.
    ER::ApplyExchange(adm, money, toMoney);
    EXPECT_EQ(adm.admValue, 50.0f);
    EXPECT_EQ(money.totalMoney, 1010.0f);
}

TEST(SimEconomy, DecisionSwitchPriceTable)
{
    AdmDecision d;
    d._id = "dec01";
    d.admCost = 40.0f;
    d.admReopenCost = 15.0f;
    d.moneyCost = 300.0f;
    struct Row
    {
        bool isOn, isOnBefore;
        float adm, money;
    };
    // isOn is the state before the switch. Switching off costs no points; switching on costs the
    // full 40 the first time and the reopening price of 15 after that. Money depends on isOnBefore
    // alone: 300 while it is false, nothing once it is true, in either direction.
    const Row rows[] = {
        {false, false, 40.0f, 300.0f},
        {false, true, 15.0f, 0.0f},
        {true, false, 0.0f, 300.0f},
        {true, true, 0.0f, 0.0f},
    };
    for (const auto& r : rows)
    {
        DecisionStateInfo state{"dec01", r.isOn, r.isOnBefore};
        EXPECT_EQ(ER::PriceOfSwitch(state, d), (ER::DecisionSwitchPrice{r.adm, r.money}))
            << r.isOn << r.isOnBefore;
        auto next = ER::SwitchedState(state);
        EXPECT_EQ(next.isOn, !r.isOn);
        // A switch in either direction sets isOnBefore, so the next one is charged no money.
        EXPECT_TRUE(next.isOnBefore);

        AdmInfo adm;
        adm.admValue = 100.0f;
        // The switched decision sits at index 1, so that its neighbour at 0 can show that no other
        // entry changes.
        adm.decisionStates = {{"other", false, false}, state};
        EconomicalInfo money;
        money.totalMoney = 100.0f;
        ASSERT_TRUE(ER::ApplyDecisionSwitch(adm, money, 1, d));
        EXPECT_EQ(adm.admValue, 100.0f - r.adm);
        EXPECT_EQ(money.totalMoney, 100.0f - r.money); // may go negative: the panel checks, not the rule
        EXPECT_EQ(adm.decisionStates[1], next);
        EXPECT_EQ(adm.decisionStates[0], (DecisionStateInfo{"other", false, false}));
        // Index 2 is past the end of the two entries; the call reports false.
        EXPECT_FALSE(ER::ApplyDecisionSwitch(adm, money, 2, d));
    }
}

TEST(SimEconomy, EventAnswerCosts)
{
    struct Row
    {
        GE_DecisionCostType cost;
        float adm, money;
    };
    // An answer charges at most one of the two balances.
    const Row rows[] = {{GE_DecisionCostType::NONE, 100.0f, 100.0f},
                        {GE_DecisionCostType::AD, 100.0f, 100.0f},
                        {GE_DecisionCostType::ADM, 75.0f, 100.0f},
                        {GE_DecisionCostType::MONEY, 100.0f, 75.0f}};
    for (const auto& r : rows)
    {
        AdmInfo adm;
        adm.admValue = 100.0f;
        EconomicalInfo money;
        money.totalMoney = 100.0f;
        GE_Decision answer;
        answer.cost = r.cost;
        // The amount is set in every row, so the NONE and AD rows show that it is ignored there.
        answer.costAmount = 25.0f;
        ER::ApplyEventAnswerCost(adm, money, answer);
        EXPECT_EQ(adm.admValue, r.adm) << ToString(r.cost);
        EXPECT_EQ(money.totalMoney, r.money) << ToString(r.cost);
    }
}

TEST(SimEconomy, EndOfGameThresholds)
{
    struct MoneyRow
    {
        float money;
        bool crashed;
    };
    // The economy crashes strictly below zero; having exactly no money left is still allowed.
    for (auto r :
         {MoneyRow{0.0f, false}, MoneyRow{-0.01f, true}, MoneyRow{0.01f, false}, MoneyRow{-1e9f, true}})
    {
        EconomicalInfo e;
        e.totalMoney = r.money;
        EXPECT_EQ(ER::IsEconomyCrashed(e), r.crashed) << r.money;
    }

    struct HealthRow
    {
        float critical, capacity, effect;
        bool crashed;
    };
    // The system crashes when critical cases exceed capacity × (effect + 1): 1250 is still within
    // 1000 × 1.25, and 1250.1 is not. An effect of -1 leaves no capacity, so one case is enough.
    // At -1.5 the product is -500, and zero cases would exceed it, yet the expected result is no
    // crash; without critical cases there must be none.
    const HealthRow rows[] = {
        {1000.0f, 1000.0f, 0.0f, false}, {1000.1f, 1000.0f, 0.0f, true}, {1250.0f, 1000.0f, 0.25f, false},
        {1250.1f, 1000.0f, 0.25f, true}, {0.0f, 0.0f, 0.0f, false},      {1.0f, 0.0f, 0.0f, true},
        {500.0f, 1000.0f, -0.5f, false}, {500.1f, 1000.0f, -0.5f, true}, {1.0f, 1000.0f, -1.0f, true},
        {0.0f, 1000.0f, -1.0f, false},   {0.0f, 1000.0f, -1.5f, false},  {0.5f, 1000.0f, -1.5f, true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ER::IsHealthSystemCrashed(r.critical, r.capacity, r.effect), r.crashed)
            << r.critical << " / (" << r.capacity << " × (" << r.effect << " + 1))";

    struct ResearchRow
    {
        float research;
        bool complete;
    };
    // 0.99999994 is the largest float below 1, so the threshold is exactly 1, with no tolerance.
    // Values above 1 count as complete, which matters because purchases can go past it.
    for (auto r : {ResearchRow{0.99999994f, false}, ResearchRow{1.0f, true}, ResearchRow{1.2f, true}})
    {
        EconomicalInfo e;
        e.vaccineResearch = r.research;
        EXPECT_EQ(ER::IsResearchComplete(e), r.complete) << r.research;
    }
}
