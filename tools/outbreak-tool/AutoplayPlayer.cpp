#include "AutoplayPlayer.h"

#include <algorithm>
#include <cmath>

namespace tool
{

using game::GE_DecisionCostType;
using game::GE_DecisionEffectType;

float GameView::LoadGrowth() const
{
    if (previousCriticalRatio <= 0.0f || criticalRatio <= 0.0f)
        return 1.0f;
    return std::clamp(criticalRatio / previousCriticalRatio, 0.5f, 2.0f);
}

float GameView::ProjectedLoad(int days) const
{
    return criticalRatio * std::pow(LoadGrowth(), static_cast<float>(days));
}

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

// ----------------------------------------------------------------------------------------------
// sensible: a careful first-time player. It reads the load of the hospitals and its trend, ranks
// the measures by what they do for what they cost, keeps money for the research, sells adm it has
// no use for and never buys adm back once it has sold some.

// The load a week ahead above which the player tightens, and below which (and falling) it lifts.
constexpr float kTightenLoad = 0.6f;
constexpr float kEmergencyLoad = 1.0f;
constexpr float kLiftLoad = 0.35f;
// Above this projected load the player keeps its measures even when the money runs short.
constexpr float kKeepLoad = 1.0f;
// Days of lost income that the player counts as the price of a measure's economic effect.
constexpr float kEconomyDays = 30.0f;

// What switching the decision on changes in the combined effect: its own effect minus that of the
// switched-on decisions it supersedes.
struct Marginal
{
    float pm = 0.0f;
    float economy = 0.0f;
    float capacity = 0.0f;
};

Marginal MarginalEffect(const GameView& view, size_t index)
{
    const DecisionView& d = view.decisions[index];
    Marginal m{d.pmEffect, d.economicalEffect, d.healthCapacityEffect};
    for (size_t j : d.supersedes)
        if (j < view.decisions.size() && view.decisions[j].effective)
        {
            m.pm -= view.decisions[j].pmEffect;
            m.economy -= view.decisions[j].economicalEffect;
            m.capacity -= view.decisions[j].healthCapacityEffect;
        }
    return m;
}

// Adm a unit of money is worth at the exchange's selling rate.
float AdmPerMoney(const GameView& view)
{
    return view.admToMoneyMoney > 0.0f ? view.admToMoneyAdm / view.admToMoneyMoney : 0.15f;
}

// Fewer cases and more usable capacity per adm (money and lost income counted in adm).
float EffectPerCost(const GameView& view, size_t index)
{
    const DecisionView& d = view.decisions[index];
    Marginal m = MarginalEffect(view, index);
    float effect = -m.pm + m.capacity;
    if (effect <= 0.0f)
        return 0.0f;
    float lostIncome = std::max(0.0f, -m.economy) * view.income * kEconomyDays;
    float cost = d.admCostDue + (d.moneyCostDue + lostIncome) * AdmPerMoney(view);
    return effect / std::max(cost, 1.0f);
}

// The measures that could be switched on (cost aside), best effect per cost first.
std::vector<size_t> RankedMeasures(const GameView& view)
{
    std::vector<std::pair<float, size_t>> ranked;
    for (size_t i = 0; i < view.decisions.size(); ++i)
    {
        const auto& d = view.decisions[i];
        if (d.isOn || d.locked || d.usedUp)
            continue;
        float value = EffectPerCost(view, i);
        if (value > 0.0f)
            ranked.push_back({value, i});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<size_t> out;
    for (auto& r : ranked)
        out.push_back(r.second);
    return out;
}

// The balance a day after switching the decision on.
float BalanceWith(const GameView& view, size_t index)
{
    return view.dailyBalance + view.income * MarginalEffect(view, index).economy;
}

// The switched-on measure that gives the least for the income it costs (lifted first).
std::optional<size_t> LeastWorthOn(const GameView& view)
{
    std::optional<size_t> pick;
    float worst = 0.0f;
    for (size_t i = 0; i < view.decisions.size(); ++i)
    {
        const auto& d = view.decisions[i];
        if (!d.isOn || d.locked || d.economicalEffect >= 0.0f)
            continue;
        float worth = (-d.pmEffect + d.healthCapacityEffect) / -d.economicalEffect;
        if (!pick || worth < worst)
        {
            pick = i;
            worst = worth;
        }
    }
    return pick;
}

std::optional<PlayerAction> Sensible(const GameView& view)
{
    const float load = view.criticalRatio;
    const float projected = view.ProjectedLoad(7);
    const float growth = view.LoadGrowth();
    const float reserve = std::max(3.0f * view.expence, 300.0f);
    const int switched = view.DoneToday(ActionKind::ToggleDecision);
    const std::vector<size_t> ranked = RankedMeasures(view);

    // Tighten: the best measure for its cost that the purse can carry; in an emergency also one
    // that costs more than the income leaves, while the money lasts a week of it.
    const bool emergency = projected > kEmergencyLoad;
    if (projected > kTightenLoad && switched < (emergency ? 2 : 1))
        for (size_t i : ranked)
        {
            const auto& d = view.decisions[i];
            if (!CanSwitchOn(d, view) || view.money - d.moneyCostDue < std::min(reserve, view.money))
                continue;
            float balance = BalanceWith(view, i);
            if (balance < 0.0f && (!emergency || view.money < -7.0f * balance))
                continue;
            return Toggle(i);
        }

    // Money trouble: the purse lasts less than five days; the dearest measure goes, unless the
    // hospitals are nearly full or would overflow within the week.
    if (switched == 0 && view.dailyBalance < 0.0f && view.money < -5.0f * view.dailyBalance &&
        projected < kKeepLoad && load < kKeepLoad - 0.2f)
        if (auto lift = DearestOn(view))
            return Toggle(*lift);

    // The wave is going down: lift the measure that gives least for its price, one a day.
    if (switched == 0 && projected < kLiftLoad && growth < 1.0f && view.day > 20)
        if (auto lift = LeastWorthOn(view))
            return Toggle(*lift);

    // Capacity when the hospitals are filling; research whenever it keeps a reserve.
    if (view.DoneToday(ActionKind::HealthCareCapacityUpgrade) == 0 && projected > 0.7f &&
        view.canUpgradeCapacity && view.money >= view.capacityCost + reserve)
        return Do(ActionKind::HealthCareCapacityUpgrade);
    if (view.DoneToday(ActionKind::VaccineResearch) == 0 && view.canResearch &&
        view.money >= view.researchCost + reserve)
        return Do(ActionKind::VaccineResearch);
    // Before research opens the money has no other use: shorter recoveries while there are cases.
    if (view.DoneToday(ActionKind::RecoveryLevelUpgrade) == 0 && view.canUpgradeRecovery && load > 0.2f &&
        view.researchDaysLeft > 0 && view.money >= view.recoveryCost + reserve)
        return Do(ActionKind::RecoveryLevelUpgrade);

    // Idle adm: what the four best measures still off would need is kept, the rest is sold.
    float keep = 0.0f;
    for (size_t k = 0; k < ranked.size() && k < 4; ++k)
        keep += view.decisions[ranked[k]].admCostDue;
    if (view.DoneToday(ActionKind::ExchangeAdmToMoney) == 0 && view.canExchangeAdmToMoney &&
        view.adm - view.admToMoneyAdm >= keep)
        return Do(ActionKind::ExchangeAdmToMoney);

    // Adm is bought only by a player that never sold any, when a wanted measure lacks only adm.
    bool admMissing = !ranked.empty() && view.decisions[ranked.front()].admCostDue > view.adm &&
                      view.decisions[ranked.front()].moneyCostDue <= view.money;
    if (!view.memory.soldAdm && projected > kTightenLoad && admMissing &&
        view.DoneToday(ActionKind::ExchangeMoneyToAdm) == 0 && view.canExchangeMoneyToAdm &&
        view.money - view.moneyToAdmMoney >= reserve)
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

std::optional<PlayerAction> RandomPlayer(const GameView& view, float roll, PickFunction pick)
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

std::optional<PlayerAction> SensibleAction(const GameView& view)
{
    return Sensible(view);
}

std::optional<PlayerAction> NextAction(AutoplayStrategy strategy, const GameView& view, float roll,
                                       PickFunction pick)
{
    switch (strategy)
    {
    case AutoplayStrategy::Passive:
    case AutoplayStrategy::Expert:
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
                                   const GameView& view, PickFunction pick)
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
