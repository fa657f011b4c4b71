/*
 * Plays a small copy of the game on plain values, without scene, clock or tasks. A player reads
 * the state through View; Do, Answer and StepDay move it on, and CheckOver then tests whether the
 * game has ended. Once an outcome is set it stays, and those three calls change nothing more.
 * Copies share one constant rules object and hold their own cases, money, adm, decisions and
 * buffs, so a copy can be played on without touching the one it came from.
 */
#include "AutoplayLookAhead.h"

#include "platform/Numeric.h"
#include "sim/CountryExtensions.h"
#include "sim/EconomyRules.h"
#include "state/rules/EconomicalRules.h"

#include <algorithm>

namespace tool
{

using namespace game;

// The rules must not be null, and the cases must come oldest first, since back() is read as today.
// The body uses the members because the parameters have already been moved from.
LookAheadGame::LookAheadGame(std::shared_ptr<const LookAheadRules> rulesIn,
                             std::vector<CountryCaseInfo> casesIn, EconomicalInfo economyIn, AdmInfo admIn,
                             std::vector<DecisionItem> decisionsIn, std::vector<RunningBuff> buffsIn,
                             KDateTime dateIn)
    : rules(std::move(rulesIn)), cases(std::move(casesIn)), economy(std::move(economyIn)),
      adm(std::move(admIn)), decisions(std::move(decisionsIn)), buffs(std::move(buffsIn)), date(dateIn)
{
    // The recovery step reads the record of (day - recovery time); the longest recovery time is
    // the settings' minimum plus the country's penalty, so a few records more than that suffice.
    int32_t longest =
        rules->pandemi.minRecoveryDay + std::max(0, rules->country.pandemiInfo.recoveryDayPenalty);
    // A minimum of 14 days and a penalty of 4 keep 18 + 3 = 21 records; a negative penalty counts
    // as 0. At least three are kept, so trimming never removes the record of the day before, which
    // View needs.
    keptCases = static_cast<size_t>(std::max(longest, 0)) + 3;
    if (cases.size() > keptCases)
        cases.erase(cases.begin(), cases.end() - static_cast<std::ptrdiff_t>(keptCases));
    // A snapshot of a game that has already ended is over from the start.
    CheckOver();
}

// Adds up the two percentage effects of the running buffs; other kinds add nothing here, as Answer
// has already applied them. The end date is exclusive: a buff that ends on the current date no
// longer counts.
DecisionEffect LookAheadGame::BuffEffect() const
{
    DecisionEffect e;
    for (const auto& b : buffs)
    {
        if (!(b.end > date))
            continue;
        if (b.effect == GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE)
            e.pmEffect = e.pmEffect + b.amount;
        else if (b.effect == GE_DecisionEffectType::HEALTHCARE_CAPACITY_PERCENTAGE)
            e.healthCapacityEffect = e.healthCapacityEffect + b.amount;
    }
    return e;
}

// Holds each running buff once. StepDay adds their case growth a second time on its own, so that
// must not be done here.
DecisionEffect LookAheadGame::CombinedEffect() const
{
    return DecisionRules::CombinedEffect(decisions) + BuffEffect();
}

// Needs at least one case record; a capacity of zero or less gives 0.
float LookAheadGame::CriticalRatio() const
{
    float capacity = economy.totalHealthCareCapacity * (CombinedEffect().healthCapacityEffect + 1.0f);
    return capacity > 0.0f ? cases.back().criticalCaseCount / capacity : 0.0f;
}

// The first outcome found is final, and the order of the tests decides when several hold: a copy
// whose research is complete but whose economy has crashed counts as crashed.
void LookAheadGame::CheckOver()
{
    if (outcome != LookAheadOutcome::None || cases.empty())
        return;
    if (EconomyRules::IsEconomyCrashed(economy))
        outcome = LookAheadOutcome::EconomicalSystemCrashed;
    else if (EconomyRules::IsHealthSystemCrashed(cases.back().criticalCaseCount,
                                                 economy.totalHealthCareCapacity,
                                                 CombinedEffect().healthCapacityEffect))
        outcome = LookAheadOutcome::HealthSystemCrashed;
    else if (EconomyRules::IsResearchComplete(economy))
        outcome = LookAheadOutcome::VaccineResearchCompleted;
}

// Works everything out afresh from the current state, so a view is out of date after the next Do,
// Answer or StepDay. Needs at least one case record; with just one, the previous-day fields keep
// their defaults.
GameView LookAheadGame::View(const PlayerMemory& memory) const
{
    const CountrySettings& s = rules->settings;
    DecisionEffect effect = CombinedEffect();
    GameView view;
    view.memory = memory;
    const CountryCaseInfo& today = cases.back();
    view.day = today.day;
    view.adm = adm.admValue;
    view.admIncome = adm.admIncrementValue;
    view.money = economy.totalMoney;
    view.dailyBalance = CountryExtensions::GetBalance(economy, effect);
    view.income = economy.income;
    view.expence = economy.expence;
    if (rules->pandemi.activeCountrySettings)
        view.spreadDay = rules->pandemi.activeCountrySettings->spreadDay;
    view.totalCases = today.totalCaseCount;
    view.totalCaseIncrement = today.totalCaseIncrement;
    if (cases.size() >= 2)
    {
        const CountryCaseInfo& before = cases[cases.size() - 2];
        view.previousTotalCases = before.totalCaseCount;
        view.previousCaseIncrement = before.totalCaseIncrement;
    }
    view.research = economy.vaccineResearch;
    // With a first research day of 30, day 12 gives 18 days left and day 40 gives 0.
    view.researchDaysLeft = std::max(0, rules->vaccineResearchMinDay - economy.days);
    float capacity = economy.totalHealthCareCapacity * (effect.healthCapacityEffect + 1.0f);
    view.criticalRatio = capacity > 0.0f ? today.criticalCaseCount / capacity : 0.0f;
    // Yesterday's cases are divided by today's capacity, so the difference between the two ratios
    // shows the change in cases alone and not a change in capacity.
    if (cases.size() >= 2 && capacity > 0.0f)
        view.previousCriticalRatio = cases[cases.size() - 2].criticalCaseCount / capacity;
    view.researchCost = s.vaccineResearchCostPerLevel;
    view.researchSteps = s.vaccineResearchLevelCount;
    view.capacityCost = s.healthCareCapacityUpgradeCost;
    view.recoveryCost = s.recoveryUpgradeCostPerLevel;
    view.admToMoneyAdm = s.admToMoneyExchange.firstValue;
    view.admToMoneyMoney = s.admToMoneyExchange.secondValue;
    view.moneyToAdmMoney = s.moneyToAdmExchange.firstValue;
    view.moneyToAdmAdm = s.moneyToAdmExchange.secondValue;
    // CanDo asks the same rule with the same arguments, so while the copy is not over, what the
    // view offers is what Do lets through.
    auto states = EconomicalRules::ButtonStates(
        adm, economy, s, rules->country.pandemiInfo.healthCareCapacityLimit, rules->vaccineResearchMinDay);
    view.canResearch = states.vaccineResearch;
    view.canUpgradeCapacity = states.healthCareCapacityUpgrade;
    view.canUpgradeRecovery = states.recoveryLevelUpgrade;
    view.canExchangeAdmToMoney = states.admToMoney;
    view.canExchangeMoneyToAdm = states.moneyToAdm;
    view.decisions.reserve(decisions.size());
    for (size_t i = 0; i < decisions.size(); ++i)
    {
        const DecisionItem& item = decisions[i];
        DecisionView d;
        d.isOn = item.isOn;
        d.isOnBefore = item.isOnBefore;
        d.locked = DecisionRules::IsDisabled(decisions, i);
        // A once-only decision is used up when it was on before and is off now; while it is still
        // on, it is not.
        d.usedUp = item.model.onlyActiveOnce && item.isOnBefore && !item.isOn;
        d.effective = item.isOn && !d.locked;
        d.admCostDue = item.AdmCostDue();
        d.moneyCostDue = item.MoneyCostDue();
        d.pmEffect = item.model.pmEffect;
        d.economicalEffect = item.model.economicalEffect;
        d.healthCapacityEffect = item.model.healthCapacityEffect;
        // Turns disablerDecisionId round: j is listed when it names decision i as its disabler. An
        // item with an empty id is passed over, as it would match every decision whose disabler id
        // is empty too.
        for (size_t j = 0; j < decisions.size(); ++j)
            if (j != i && !item.model._id.empty() && decisions[j].model.disablerDecisionId == item.model._id)
                d.supersedes.push_back(j);
        view.decisions.push_back(std::move(d));
    }
    return view;
}

// The gate in front of Do. Switching a decision has its own rule on adm and money, while the other
// kinds go by the button states.
bool LookAheadGame::CanDo(const PlayerAction& action) const
{
    if (IsOver())
        return false;
    auto states = EconomicalRules::ButtonStates(adm, economy, rules->settings,
                                                rules->country.pandemiInfo.healthCareCapacityLimit,
                                                rules->vaccineResearchMinDay);
    switch (action.kind)
    {
    case ActionKind::ToggleDecision:
        return DecisionRules::CanToogleDecision(decisions, action.decisionIndex, adm.admValue,
                                                economy.totalMoney);
    case ActionKind::VaccineResearch:
        return states.vaccineResearch;
    case ActionKind::HealthCareCapacityUpgrade:
        return states.healthCareCapacityUpgrade;
    case ActionKind::RecoveryLevelUpgrade:
        return states.recoveryLevelUpgrade;
    case ActionKind::ExchangeAdmToMoney:
        return states.admToMoney;
    case ActionKind::ExchangeMoneyToAdm:
        return states.moneyToAdm;
    }
    return false;
}

// Returns false before touching anything when CanDo refuses. After a change the end is tested at
// once, since a purchase can complete the research or use up the money.
bool LookAheadGame::Do(const PlayerAction& action)
{
    if (!CanDo(action))
        return false;
    const CountrySettings& s = rules->settings;
    switch (action.kind)
    {
    case ActionKind::ToggleDecision:
    {
        DecisionItem& item = decisions[action.decisionIndex];
        // Without a stored state for this decision, index ends at size(). A successful
        // ApplyDecisionSwitch must then leave a state at that index, because it is read back
        // below.
        size_t index = 0;
        while (index < adm.decisionStates.size() && adm.decisionStates[index].decisionId != item.model._id)
            ++index;
        if (!EconomyRules::ApplyDecisionSwitch(adm, economy, index, item.model))
            return false;
        // The switch is recorded in adm, but CombinedEffect and View read the items, so both have
        // to show the same state.
        item.isOn = adm.decisionStates[index].isOn;
        item.isOnBefore = adm.decisionStates[index].isOnBefore;
        break;
    }
    case ActionKind::VaccineResearch:
        economy = EconomyRules::BuyVaccineResearch(economy, s);
        break;
    case ActionKind::HealthCareCapacityUpgrade:
        economy = EconomyRules::BuyHealthCareCapacity(economy, s, rules->country);
        break;
    case ActionKind::RecoveryLevelUpgrade:
        economy = EconomyRules::BuyRecoveryLevel(economy, s);
        break;
    case ActionKind::ExchangeAdmToMoney:
        EconomyRules::ApplyExchange(adm, economy, EconomyRules::AdmToMoneyExchange(s));
        break;
    case ActionKind::ExchangeMoneyToAdm:
        EconomyRules::ApplyExchange(adm, economy, EconomyRules::MoneyToAdmExchange(s));
        break;
    }
    CheckOver();
    return true;
}

// Does not test whether the answer can be paid for; the caller must offer only payable ones. The
// cost is taken first, then the effect is applied at once, as a buff, or both.
void LookAheadGame::Answer(const GE_Decision& d)
{
    if (IsOver())
        return;
    EconomyRules::ApplyEventAnswerCost(adm, economy, d);
    float x = d.EffectAmount();
    switch (d.effect)
    {
    case GE_DecisionEffectType::CASE_INCREMENT:
        cases.back().totalCaseCount = cases.back().totalCaseCount + x;
        break;
    case GE_DecisionEffectType::HEALTHCARE_CAPACITY_INCREMENT:
        economy.totalHealthCareCapacity = economy.totalHealthCareCapacity + x;
        break;
    case GE_DecisionEffectType::HEALTCARE_RECOVERY_LEVEL:
        // Raises the level by exactly one, whatever amount the answer carries.
        economy.upgratedRecoveryLevel = economy.upgratedRecoveryLevel + 1.0f;
        break;
    case GE_DecisionEffectType::VACCINE_RESEARCH_PERCENTAGE:
        economy.vaccineResearch = economy.vaccineResearch + x;
        break;
    case GE_DecisionEffectType::ADM:
        adm.admValue = adm.admValue + x;
        break;
    case GE_DecisionEffectType::MONEY:
        economy.totalMoney = economy.totalMoney + x;
        break;
    // The percentages change nothing at once; they work only through the buff added below, which
    // BuffEffect reads.
    case GE_DecisionEffectType::NONE:
    case GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE:
    case GE_DecisionEffectType::HEALTHCARE_CAPACITY_PERCENTAGE:
        break;
    }
    // A buff of 5 days taken on the 10th ends on the 15th and counts from the 10th to the 14th, as
    // the end date itself is excluded.
    if (d.isEffectBuff)
        buffs.push_back({d.effect, x, date.AddDays(d.buffDayCount)});
    CheckOver();
}

void LookAheadGame::StepDay()
{
    if (IsOver())
        return;
    // As the player info system asks for the day: the running case-growth buffs count twice (once
    // in the combined effect, once more on their own).
    DecisionEffect buff = BuffEffect();
    DecisionEffect effect = DecisionRules::CombinedEffect(decisions) + buff;
    float pm = effect.pmEffect + buff.pmEffect;
    int32_t level = platform::FloatToInt32(economy.upgratedRecoveryLevel);
    const LookAheadRules& r = *rules;
    // The cases are worked out first, from the state before money and adm move on. When there is
    // no result, the copy ends with its records and date still on the current day.
    auto next =
        CountryExtensions::CalculateMyNextDayCase(r.country, cases, r.pandemi, r.difficulty, pm, level);
    if (!next)
    {
        outcome = LookAheadOutcome::HealthSystemCrashed; // a data error ends the copy
        return;
    }
    KDateTime nextDate = date.AddDays(1);
    // The new records carry on from the adm record's own date when it has one, and otherwise from
    // the copy's date. Both records get the same date.
    KDateTime recordDate = adm.date ? adm.date->AddDays(1) : nextDate;
    adm = EconomyRules::NextAdmInfo(adm, recordDate);
    economy = EconomyRules::NextEconomicalInfo(economy, effect, recordDate);
    date = nextDate;
    // Added before trimming, so back() is the new day and the oldest record is the one that goes.
    cases.push_back(std::move(*next));
    if (cases.size() > keptCases)
        cases.erase(cases.begin());
    // Runs after the date has moved and uses the same test as BuffEffect, so it removes just those
    // buffs that have stopped counting and later copies stay small.
    std::erase_if(buffs, [&](const RunningBuff& b) { return !(b.end > date); });
    CheckOver();
}

} // namespace tool
