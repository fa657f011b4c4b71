#include "AutoplayPlayer.h"

#include <algorithm>
#include <cmath>

namespace tool
{

using game::GE_DecisionCostType;
using game::GE_DecisionEffectType;

namespace
{

bool CanSwitchOn(const DecisionView& d, const GameView& view)
{
    return !d.isOn && !d.locked && !d.usedUp && d.admCostDue <= view.adm && d.moneyCostDue <= view.money;
}

// Money kept aside so that the running expenses do not empty the purse.
float Reserve(const GameView& view)
{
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

std::optional<PlayerAction> Sensible(const GameView& view)
{
    bool rising = view.totalCaseIncrement > view.previousCaseIncrement;
    bool tight = view.criticalRatio > 0.5f || (rising && view.criticalRatio > 0.25f);
    float reserve = Reserve(view);
    if (tight)
    {
        // Restrict, as long as the economy can carry the decision's loss for a while.
        auto pick = BestRestriction(
            view, [&](const DecisionView& d)
            { return d.economicalEffect >= 0.0f || view.money - d.moneyCostDue > reserve + 1.0f; });
        if (pick)
            return Toggle(*pick);
    }
    if (view.criticalRatio < 0.15f && !rising)
    {
        // Calm again: lift the costliest restriction.
        std::optional<size_t> lift;
        float worst = 0.0f;
        for (size_t i = 0; i < view.decisions.size(); ++i)
        {
            const auto& d = view.decisions[i];
            if (d.isOn && !d.locked && d.economicalEffect < worst)
            {
                lift = i;
                worst = d.economicalEffect;
            }
        }
        if (lift)
            return Toggle(*lift);
    }
    if (view.criticalRatio > 0.7f && view.canUpgradeCapacity && view.money - view.capacityCost > reserve)
        return Do(ActionKind::HealthCareCapacityUpgrade);
    if (view.canResearch && view.money - view.researchCost >= reserve)
        return Do(ActionKind::VaccineResearch);
    if (view.criticalRatio > 0.4f && view.canUpgradeRecovery &&
        view.money - view.recoveryCost > view.researchCost)
        return Do(ActionKind::RecoveryLevelUpgrade);
    // Idle currencies: adm that buys nothing becomes money; money waiting for research buys adm
    // when restrictions are wanted but cannot be paid.
    if (view.canExchangeAdmToMoney && view.adm >= view.admToMoneyAdm * 2.0f && !tight)
        return Do(ActionKind::ExchangeAdmToMoney);
    if (tight && view.canExchangeMoneyToAdm &&
        view.money - view.moneyToAdmMoney > reserve + view.researchCost)
        return Do(ActionKind::ExchangeMoneyToAdm);
    return std::nullopt;
}

std::optional<PlayerAction> Lockdown(const GameView& view)
{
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
    if (view.canExchangeAdmToMoney && view.adm >= view.admToMoneyAdm * 2.0f)
        return Do(ActionKind::ExchangeAdmToMoney);
    return std::nullopt;
}

std::optional<PlayerAction> RandomPlayer(const GameView& view, float roll, int32_t (*pick)(int32_t))
{
    if (roll >= 0.3f)
        return std::nullopt;
    std::vector<PlayerAction> options;
    for (size_t i = 0; i < view.decisions.size(); ++i)
    {
        const auto& d = view.decisions[i];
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
    float sign = value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
    float cost = 0.0f;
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
        if (value > bestValue)
        {
            best = i;
            bestValue = value;
        }
    }
    return best;
}

} // namespace tool
