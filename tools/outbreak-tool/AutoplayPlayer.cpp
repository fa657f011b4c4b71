/*
 * Decides what each scripted player does, from a GameView snapshot alone. NextAction hands the
 * view to the strategy's function, which runs through its wishes in priority order and returns the
 * first one possible, or nothing when the player waits. At most one action comes back per call and
 * nothing is remembered here, so the caller has to carry it out and refresh the view, including
 * the doneToday counts, before asking again. ChooseAnswer works apart from this: it filters an
 * event's answers by CanPay and then picks among them by strategy.
 */
#include "AutoplayPlayer.h"

#include <algorithm>
#include <cmath>

namespace tool
{

using game::GE_DecisionCostType;
using game::GE_DecisionEffectType;

namespace
{

// Both costs must be covered in full; a cost equal to the purse still passes.
bool CanSwitchOn(const DecisionView& d, const GameView& view)
{
    return !d.isOn && !d.locked && !d.usedUp && d.admCostDue <= view.adm && d.moneyCostDue <= view.money;
}

// Money kept aside so that the running expenses do not empty the purse.
float Reserve(const GameView& view)
{
    // Fifteen days of the current loss: a balance of -20 a day keeps 300 aside, while a balance of
    // zero or more keeps nothing.
    return std::max(0.0f, -view.dailyBalance * 15.0f);
}

std::optional<PlayerAction> Toggle(size_t index)
{
    return PlayerAction{ActionKind::ToggleDecision, index};
}
std::optional<PlayerAction> Do(ActionKind kind)
{
    return PlayerAction{kind, 0};
}

// The off decision that cuts the case growth most (then raises capacity most), by `allowed`.
template <typename Allowed> std::optional<size_t> BestRestriction(const GameView& view, Allowed allowed)
{
    std::optional<size_t> best;
    float bestValue = 0.0f;
    for (size_t i = 0; i < view.decisions.size(); ++i)
    {
        const auto& d = view.decisions[i];
        if (!CanSwitchOn(d, view) || !allowed(d))
            continue;
        float value = -d.pmEffect + d.healthCapacityEffect;
        if (value > bestValue)
        {
            best = i;
            bestValue = value;
        }
    }
    return best;
}

// The on decision that costs the economy most.
std::optional<size_t> DearestOn(const GameView& view)
{
    std::optional<size_t> dearest;
    float worst = 0.0f;
    for (size_t i = 0; i < view.decisions.size(); ++i)
    {
        const auto& d = view.decisions[i];
        // The lowest economicalEffect is the dearest. The test for an empty result lets the first
        // candidate in even when its effect is zero or positive, so something is found whenever an
        // unlocked decision is on.
        if (d.isOn && !d.locked && (!dearest || d.economicalEffect < worst))
        {
            dearest = i;
            worst = d.economicalEffect;
        }
    }
    return dearest;
}

std::optional<PlayerAction> Sensible(const GameView& view)
{
    // The hospital load a week ahead at today's growth of the total cases.
    float growth = view.previousTotalCases > 0.0f ? view.totalCases / view.previousTotalCases : 1.3f;
    // Seven days of compound growth: a ratio of 0.4 with cases growing by 10% a day gives 0.4 *
    // 1.95 = 0.78, which is above 0.6 and calls for tightening. Without a case count for the day
    // before, a growth of 1.3 is assumed, which multiplies the ratio by about 6.3.
    float projected = view.criticalRatio * std::pow(growth, 7.0f);
    // Three days of expenses, but at least 300, stay in the purse after a measure, a capacity
    // upgrade or research is paid.
    float reserve = std::max(3.0f * view.expence, 300.0f);
    // One toggle a day is the limit: after it, tightening, lifting and the money trouble branch
    // are all skipped, so a measure is not switched on and dropped again on the same day.
    bool switched = view.DoneToday(ActionKind::ToggleDecision) > 0;
    if (!switched && projected > 0.6f)
    {
        // Tighten, from the cheapest measure to the most drastic, while the purse can carry it.
        std::optional<size_t> cheapest;
        for (size_t i = 0; i < view.decisions.size(); ++i)
        {
            const auto& d = view.decisions[i];
            if (!CanSwitchOn(d, view) || view.money - d.moneyCostDue < reserve)
                continue;
            // Skips a measure that would empty the purse within about 20 days. With money 1000,
            // balance 10 and income 100, the limit is -50: an effect of -0.7 gives -60 and is
            // skipped, an effect of -0.5 gives -40 and stays.
            if (view.dailyBalance + view.income * d.economicalEffect <= -view.money / 20.0f)
                continue;
            // Cheapest is measured in adm only, and the earlier decision wins a tie.
            if (!cheapest || d.admCostDue < view.decisions[*cheapest].admCostDue)
                cheapest = i;
        }
        if (cheapest)
            return Toggle(*cheapest);
    }
    else if (!switched && projected < 0.3f && static_cast<float>(view.day) > 0.6f * view.spreadDay &&
             growth < 1.02f)
    {
        // The wave is over: lift the measure that costs the economy most.
        if (auto lift = DearestOn(view))
            return Toggle(*lift);
    }
    // Less than ten days of the present loss are left, for example 400 in the purse at -50 a day.
    // This is also reached when tightening was wanted but no measure could be carried.
    if (!switched && view.dailyBalance < 0.0f && view.money < -10.0f * view.dailyBalance)
    {
        // Money trouble: drop the dearest measure.
        if (auto lift = DearestOn(view))
            return Toggle(*lift);
    }
    if (view.DoneToday(ActionKind::HealthCareCapacityUpgrade) == 0 && view.criticalRatio > 0.5f &&
        view.canUpgradeCapacity && view.money >= view.capacityCost + reserve)
        return Do(ActionKind::HealthCareCapacityUpgrade);
    // Research comes after capacity, so an overloaded health system gets the money first.
    if (view.DoneToday(ActionKind::VaccineResearch) == 0 && view.canResearch &&
        view.money >= view.researchCost + reserve)
        return Do(ActionKind::VaccineResearch);
    // Here the cost of a research step is kept back instead of the reserve, so the upgrade does
    // not use up the money for research.
    if (view.DoneToday(ActionKind::RecoveryLevelUpgrade) == 0 && view.day > 60 && view.criticalRatio < 0.5f &&
        view.canUpgradeRecovery && view.money >= view.recoveryCost + view.researchCost)
        return Do(ActionKind::RecoveryLevelUpgrade);
    // Spare adm becomes money when the measures are in place or not needed.
    size_t on = static_cast<size_t>(std::count_if(view.decisions.begin(), view.decisions.end(),
                                                  [](const DecisionView& d) { return d.isOn; }));
    // At least 600 adm remain after the exchange. The last condition holds when at most one
    // decision is still off, where saving adm has little left to buy.
    if (view.DoneToday(ActionKind::ExchangeAdmToMoney) == 0 && view.canExchangeAdmToMoney &&
        view.adm > 600.0f + view.admToMoneyAdm &&
        (view.criticalRatio < 0.3f || on + 1 >= view.decisions.size()))
        return Do(ActionKind::ExchangeAdmToMoney);
    // Spare money buys adm when a measure is wanted and only the adm is missing.
    bool admMissing = std::any_of(view.decisions.begin(), view.decisions.end(),
                                  [&](const DecisionView& d) {
                                      return !d.isOn && !d.locked && !d.usedUp && d.admCostDue > view.adm &&
                                             d.moneyCostDue <= view.money;
                                  });
    // The exchange must leave the reserve and a research step untouched. The measure itself is
    // switched on by a later call, once the view shows the new adm.
    if (!switched && projected > 0.6f && admMissing && view.DoneToday(ActionKind::ExchangeMoneyToAdm) == 0 &&
        view.canExchangeMoneyToAdm && view.money - view.moneyToAdmMoney >= reserve + view.researchCost)
        return Do(ActionKind::ExchangeMoneyToAdm);
    return std::nullopt;
}

std::optional<PlayerAction> Lockdown(const GameView& view)
{
    // Takes the first affordable decision in list order and keeps no reserve, so repeated calls
    // work down the list until nothing more can be paid.
    for (size_t i = 0; i < view.decisions.size(); ++i)
        if (CanSwitchOn(view.decisions[i], view))
            return Toggle(i);
    if (view.canResearch)
        return Do(ActionKind::VaccineResearch);
    if (view.criticalRatio > 0.5f && view.canUpgradeCapacity)
        return Do(ActionKind::HealthCareCapacityUpgrade);
    bool wantsAdm = std::any_of(view.decisions.begin(), view.decisions.end(),
                                [&](const DecisionView& d)
                                { return !d.isOn && !d.locked && !d.usedUp && d.admCostDue > view.adm; });
    // Money goes into adm only while the rest stays above fifteen days of losses.
    if (wantsAdm && view.canExchangeMoneyToAdm && view.money - view.moneyToAdmMoney > Reserve(view))
        return Do(ActionKind::ExchangeMoneyToAdm);
    return std::nullopt;
}

std::optional<PlayerAction> Economy(const GameView& view)
{
    // Never switches a decision on: spends on capacity, recovery and research only.
    if (view.criticalRatio > 0.6f && view.canUpgradeCapacity)
        return Do(ActionKind::HealthCareCapacityUpgrade);
    if (view.canResearch && view.money - view.researchCost >= Reserve(view))
        return Do(ActionKind::VaccineResearch);
    if (view.criticalRatio > 0.5f && view.canUpgradeRecovery)
        return Do(ActionKind::RecoveryLevelUpgrade);
    // Asks for twice the adm of one exchange, so that at least as much again is left afterwards.
    if (view.canExchangeAdmToMoney && view.adm >= view.admToMoneyAdm * 2.0f)
        return Do(ActionKind::ExchangeAdmToMoney);
    return std::nullopt;
}

std::optional<PlayerAction> RandomPlayer(const GameView& view, float roll, int32_t (*pick)(int32_t))
{
    // The player acts only on a roll below 0.3, so on a uniform draw it waits in about 70% of the
    // calls.
    if (roll >= 0.3f)
        return std::nullopt;
    std::vector<PlayerAction> options;
    for (size_t i = 0; i < view.decisions.size(); ++i)
    {
        const auto& d = view.decisions[i];
        // A decision that is on can be switched off unless it is locked; one that is off must also
        // be affordable and not used up.
        if (d.isOn ? !d.locked : CanSwitchOn(d, view))
            options.push_back({ActionKind::ToggleDecision, i});
    }
    const std::pair<bool, ActionKind> buttons[] = {
        {view.canResearch, ActionKind::VaccineResearch},
        {view.canUpgradeCapacity, ActionKind::HealthCareCapacityUpgrade},
        {view.canUpgradeRecovery, ActionKind::RecoveryLevelUpgrade},
        {view.canExchangeAdmToMoney, ActionKind::ExchangeAdmToMoney},
        {view.canExchangeMoneyToAdm, ActionKind::ExchangeMoneyToAdm},
    };
    for (auto [enabled, kind] : buttons)
        if (enabled)
            options.push_back({kind, 0});
    if (options.empty())
        return std::nullopt;
    // Every possible action has the same weight, so many open decisions outweigh the few economy
    // buttons. The list is not empty here, which keeps the range given to pick above zero.
    return options[static_cast<size_t>(pick(static_cast<int32_t>(options.size())))];
}

// How much an answer helps, by the sign of its effect and what it costs.
float AnswerValue(const game::GE_Decision& answer, const GameView& view)
{
    float amount = answer.EffectAmount();
    float value = 0.0f;
    switch (answer.effect)
    {
    case GE_DecisionEffectType::NONE:
        break;
    case GE_DecisionEffectType::CASE_INCREMENT:
    case GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE:
        value = -amount;
        break;
    case GE_DecisionEffectType::VACCINE_RESEARCH_PERCENTAGE:
        value = amount * 4.0f;
        break;
    default:
        value = amount;
        break;
    }
    // Only the direction of the effect counts: amounts of 5 and 50 both give 1.
    float sign = value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
    float cost = 0.0f;
    // The cost is the share of the purse it takes, and the added 1 keeps an empty purse from
    // dividing by zero. A helpful answer for 50 adm out of 99 is worth 1 - 0.5 = 0.5. A payable
    // cost has a share below 1, so a helpful answer still ranks above a free one without effect.
    if (answer.cost == GE_DecisionCostType::ADM)
        cost = answer.costAmount / (view.adm + 1.0f);
    else if (answer.cost == GE_DecisionCostType::MONEY)
        cost = answer.costAmount / (view.money + 1.0f);
    return sign - cost;
}

} // namespace

std::optional<PlayerAction> NextAction(AutoplayStrategy strategy, const GameView& view, float roll,
                                       int32_t (*pick)(int32_t))
{
    switch (strategy)
    {
    case AutoplayStrategy::Passive:
        return std::nullopt;
    case AutoplayStrategy::Sensible:
        return Sensible(view);
    case AutoplayStrategy::Lockdown:
        return Lockdown(view);
    case AutoplayStrategy::Economy:
        return Economy(view);
    case AutoplayStrategy::Random:
        return RandomPlayer(view, roll, pick);
    }
    return std::nullopt;
}

bool CanPay(const game::GE_Decision& answer, const GameView& view)
{
    switch (answer.cost)
    {
    case GE_DecisionCostType::ADM:
        return answer.costAmount <= view.adm;
    case GE_DecisionCostType::MONEY:
        return answer.costAmount <= view.money;
    default:
        return true; // nothing, or an advertisement watched to its reward
    }
}

std::optional<size_t> ChooseAnswer(AutoplayStrategy strategy, const game::GameEvent& event,
                                   const GameView& view, int32_t (*pick)(int32_t))
{
    // Holds positions in event.decisions, not copies, so the returned index fits the full list
    // even when unaffordable answers were left out.
    std::vector<size_t> payable;
    for (size_t i = 0; i < event.decisions.size(); ++i)
        if (CanPay(event.decisions[i], view))
            payable.push_back(i);
    if (payable.empty())
        return std::nullopt;
    if (strategy == AutoplayStrategy::Passive)
        return payable.front();
    if (strategy == AutoplayStrategy::Random)
        return payable[static_cast<size_t>(pick(static_cast<int32_t>(payable.size())))];
    size_t best = payable.front();
    float bestValue = AnswerValue(event.decisions[best], view);
    for (size_t i : payable)
    {
        float value = AnswerValue(event.decisions[i], view);
        // The strict comparison keeps the earliest of equally good answers, which makes the choice
        // repeatable.
        if (value > bestValue)
        {
            best = i;
            bestValue = value;
        }
    }
    return best;
}

} // namespace tool
