/*
 * Moves the player's money and adm from day to day and charges for what the player does. Day-0
 * records come from the country and its settings; the Next and Buy functions return changed copies
 * of a record, while exchanges, decision switches and event answers change both records in place.
 * Daily income passes through GetTrueIncome and GetBalance before it reaches the money total. The
 * forms without an effect argument share one replaceable source function. Costs are subtracted
 * without checking what is left, and IsEconomyCrashed then reports a negative total.
 */
#include "sim/EconomyRules.h"

#include "platform/Numeric.h"

namespace game
{

namespace CountryExtensions
{
namespace
{
// Returns a reference to the static, so SetCombinedEffectSource can assign through it and
// CurrentCombinedEffect reads the same object.
std::function<DecisionEffect()>& CombinedEffectSource()
{
    static std::function<DecisionEffect()> source;
    return source;
}

DecisionEffect CurrentCombinedEffect()
{
    const auto& source = CombinedEffectSource();
    // Calling an empty std::function throws std::bad_function_call, so it is tested first.
    return source ? source() : DecisionEffect{};
}
} // namespace

EconomicalInfo InitialEconomicalInfo(const Country& country, const CountrySettings& countrySettings)
{
    EconomicalInfo e;
    const float level = static_cast<float>(country.stats.economicalLevel);
    const float gross = countrySettings.moneyIncomePerEconomicalLevel * level;
    e.countryId = country._id;
    e.days = 0;
    e.date = country.pandemiInfo.startDate;
    e.totalMoney = 0.0f;
    // The fraction is dropped before the expense is derived: 2.5 per level at level 3 gives 7.5,
    // stored as 7, and a ratio of 0.5 then makes the expense 3.5, not 3.75.
    e.income = static_cast<float>(platform::FloatToInt32(gross));
    e.expence = countrySettings.financeExpenceIncomeRatio * e.income;
    e.vaccineResearch = 0.0f;
    e.totalHealthCareCapacity = country.pandemiInfo.defaultHealthCareCapacity;
    e.upgratedRecoveryLevel = 0.0f;
    return e;
}

AdmInfo InitialAdmInfo(const Country& country, const CountrySettings& countrySettings)
{
    AdmInfo a;
    a.decisionStates.reserve(country.pandemiInfo.decisionList.size());
    for (const auto& item : country.pandemiInfo.decisionList)
        a.decisionStates.push_back({item.admDecisionId, false, false});
    a.countryId = country._id;
    a.days = 0;
    a.date = country.pandemiInfo.startDate;
    a.admValue = 0.0f;
    a.admIncrementValue = countrySettings.admIncomePerAdministrationLevel *
                          static_cast<float>(country.stats.administrationLevel);
    a.overalDecisionEffect = {};
    return a;
}

float GetTrueIncome(const EconomicalInfo& economicalInfo, const DecisionEffect& combinedEffect)
{
    // The effect is a signed fraction: -0.2 turns an income of 100 into 80, and -1 leaves nothing.
    return (combinedEffect.economicalEffect + 1.0f) * economicalInfo.income;
}

float GetBalance(const EconomicalInfo& economicalInfo, const DecisionEffect& combinedEffect)
{
    // The effect scales the income alone. Income 100, expense 60 and an effect of -0.5 give 50 -
    // 60 = -10, so a decision can turn a daily gain into a loss.
    return GetTrueIncome(economicalInfo, combinedEffect) - economicalInfo.expence;
}

float GetTrueIncome(const EconomicalInfo& economicalInfo)
{
    return GetTrueIncome(economicalInfo, CurrentCombinedEffect());
}

float GetBalance(const EconomicalInfo& economicalInfo)
{
    return GetBalance(economicalInfo, CurrentCombinedEffect());
}

void SetCombinedEffectSource(std::function<DecisionEffect()> source)
{
    CombinedEffectSource() = std::move(source);
}

} // namespace CountryExtensions

namespace EconomyRules
{

EconomicalInfo NextEconomicalInfo(const EconomicalInfo& last, const DecisionEffect& combinedEffect,
                                  const KDateTime& date)
{
    // Starting from a copy carries over the fixed income and expense and everything bought so far;
    // just the money, day and date change.
    EconomicalInfo e = last;
    e.totalMoney = CountryExtensions::GetBalance(last, combinedEffect) + last.totalMoney;
    e.days = last.days + 1;
    e.date = date;
    return e;
}

AdmInfo NextAdmInfo(const AdmInfo& last, const KDateTime& date)
{
    AdmInfo a = last; // the states are copied: a list of the new day's own
    // The adm income is added as stored; the combined decision effect plays no part here.
    a.admValue = last.admValue + last.admIncrementValue;
    a.days = last.days + 1;
    a.date = date;
    return a;
}

EconomicalInfo BuyVaccineResearch(const EconomicalInfo& e, const CountrySettings& settings)
{
    EconomicalInfo r = e;
    r.totalMoney = e.totalMoney - settings.vaccineResearchCostPerLevel;
    // Each purchase adds an equal share of the whole: with 4 levels the step is 0.25, and the
    // fourth purchase brings 0 to 1.
    const float step = 1.0f / static_cast<float>(settings.vaccineResearchLevelCount);
    r.vaccineResearch = e.vaccineResearch + step;
    return r;
}

EconomicalInfo BuyHealthCareCapacity(const EconomicalInfo& e, const CountrySettings& settings,
                                     const Country& country)
{
    EconomicalInfo r = e;
    r.totalMoney = e.totalMoney - settings.healthCareCapacityUpgradeCost;
    // The upgrade is a flat amount on the stored capacity; IsHealthSystemCrashed applies the
    // capacity effect later, so it must not be included here.
    r.totalHealthCareCapacity =
        e.totalHealthCareCapacity + country.pandemiInfo.healthCareCapacityUpgradeAmount;
    return r;
}

EconomicalInfo BuyRecoveryLevel(const EconomicalInfo& e, const CountrySettings& settings)
{
    EconomicalInfo r = e;
    r.totalMoney = e.totalMoney - settings.recoveryUpgradeCostPerLevel;
    r.upgratedRecoveryLevel = e.upgratedRecoveryLevel + 1.0f;
    return r;
}

namespace
{
float IntegerPart(float value)
{
    return static_cast<float>(platform::FloatToInt32(value));
}
} // namespace

ExchangeAmounts AdmToMoneyExchange(const CountrySettings& settings)
{
    // firstValue is what the player gives and secondValue what comes back, in both offers. Values
    // 10.7 and 5.2 become -10 adm and +5 money.
    return {-IntegerPart(settings.admToMoneyExchange.firstValue),
            IntegerPart(settings.admToMoneyExchange.secondValue)};
}

ExchangeAmounts MoneyToAdmExchange(const CountrySettings& settings)
{
    return {IntegerPart(settings.moneyToAdmExchange.secondValue),
            -IntegerPart(settings.moneyToAdmExchange.firstValue)};
}

std::optional<ExchangeType> ExchangeTypeOf(const ExchangeAmounts& amounts)
{
    // Both comparisons are strict, so an offer with a zero side has no type. A value of 0.8
    // becomes 0 in IntegerPart and leads to that case.
    if (amounts.adm < 0.0f && amounts.money > 0.0f)
        return ExchangeType::AdmToMoney;
    if (amounts.adm > 0.0f && amounts.money < 0.0f)
        return ExchangeType::MoneyToAdm;
    return std::nullopt;
}

void ApplyExchange(AdmInfo& adm, EconomicalInfo& money, const ExchangeAmounts& amounts)
{
    adm.admValue = adm.admValue + amounts.adm;
    money.totalMoney = money.totalMoney + amounts.money;
}

// The state passed in must be the one before the switch, since isOn tells which direction is being
// paid for.
DecisionSwitchPrice PriceOfSwitch(const DecisionStateInfo& state, const AdmDecision& effectiveDecision)
{
    if (!state.isOn && !state.isOnBefore)
        return {effectiveDecision.admCost, effectiveDecision.moneyCost};
    if (!state.isOn && state.isOnBefore)
        return {effectiveDecision.admReopenCost, 0.0f};
    if (state.isOn && !state.isOnBefore)
        return {0.0f, effectiveDecision.moneyCost};
    return {0.0f, 0.0f};
}

DecisionStateInfo SwitchedState(const DecisionStateInfo& state)
{
    DecisionStateInfo s = state;
    s.isOn = !state.isOn;
    // Stays true from the first switch, which is why a later switch on costs the reopening price
    // and switching off is free.
    s.isOnBefore = true;
    return s;
}

bool ApplyDecisionSwitch(AdmInfo& adm, EconomicalInfo& money, size_t index,
                         const AdmDecision& effectiveDecision)
{
    if (index >= adm.decisionStates.size())
        return false;
    // The price is taken from the old state before the new one is stored. Read after the flip, a
    // first switch on would look like switching off and cost nothing.
    const DecisionStateInfo state = adm.decisionStates[index];
    const DecisionSwitchPrice price = PriceOfSwitch(state, effectiveDecision);
    adm.admValue = adm.admValue - price.adm;
    money.totalMoney = money.totalMoney - price.money;
    adm.decisionStates[index] = SwitchedState(state);
    return true;
}

void ApplyEventAnswerCost(AdmInfo& adm, EconomicalInfo& money, const GE_Decision& answer)
{
    if (answer.cost == GE_DecisionCostType::ADM)
        adm.admValue = adm.admValue - answer.costAmount;
    else if (answer.cost == GE_DecisionCostType::MONEY)
        money.totalMoney = money.totalMoney - answer.costAmount;
}

bool IsEconomyCrashed(const EconomicalInfo& e)
{
    // Exactly 0 is still solvent.
    return e.totalMoney < 0.0f;
}

bool IsHealthSystemCrashed(float criticalCaseCount, float totalHealthCareCapacity, float healthCapacityEffect)
{
    const float capacity = totalHealthCareCapacity * (healthCapacityEffect + 1.0f);
    // A capacity cut below zero (effects under -100 %) treats no one, as a zero capacity does:
    // the ratio would turn negative and hide the crash, so any critical case counts.
    if (capacity < 0.0f)
        return criticalCaseCount > 0.0f;
    // With capacity 100 and an effect of 0.5, 150 critical cases give a ratio of 1 and pass, while
    // 151 crash. At zero capacity a positive count divides to infinity and crashes; 0 / 0 is NaN,
    // which compares false.
    return criticalCaseCount / capacity > 1.0f;
}

bool IsResearchComplete(const EconomicalInfo& e)
{
    // Not an equality test, because repeated float steps may land slightly above 1: ten additions
    // of 0.1f do.
    return e.vaccineResearch >= 1.0f;
}

} // namespace EconomyRules

} // namespace game
