// The scripted players of "outbreak-tool autoplay": from what the screens show (figures, the
// decision list, the enabled economy buttons, an event's answers) each strategy picks its next
// action or its answer. Pure: the game harness feeds the view and carries the action out.
#pragma once

#include "AutoplayNames.h"

#include "sim/GameEvent.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tool
{

// One decision of the list as the decision panel shows it.
struct DecisionView
{
    bool isOn = false;
    bool isOnBefore = false;
    bool locked = false;     // its disabler is on
    bool usedUp = false;     // only active once and already used
    float admCostDue = 0.0f; // what switching it on costs now
    float moneyCostDue = 0.0f;
    float pmEffect = 0.0f; // case growth change (negative: fewer cases)
    float economicalEffect = 0.0f;
    float healthCapacityEffect = 0.0f;
};

enum class ActionKind
{
    ToggleDecision,
    VaccineResearch,
    HealthCareCapacityUpgrade,
    RecoveryLevelUpgrade,
    ExchangeAdmToMoney,
    ExchangeMoneyToAdm,
};

// The figures of the management screen and the economical panel.
struct GameView
{
    int32_t day = 0; // the epidemic day of the player's country
    float adm = 0.0f;
    float money = 0.0f;
    float dailyBalance = 0.0f; // money change per day under the current effect
    float income = 0.0f;       // the daily base income
    float expence = 0.0f;      // the daily expense
    float spreadDay = 120.0f;  // the length of the epidemic's decline (pandemic settings)
    float research = 0.0f;
    float criticalRatio = 0.0f; // critical cases / effective capacity
    float totalCaseIncrement = 0.0f;
    float previousCaseIncrement = 0.0f;
    float totalCases = 0.0f;
    float previousTotalCases = 0.0f; // the day before
    float researchCost = 0.0f;
    float capacityCost = 0.0f;
    float recoveryCost = 0.0f;
    float admToMoneyAdm = 0.0f; // adm paid by one exchange to money
    float moneyToAdmMoney = 0.0f;
    bool canResearch = false;
    bool canUpgradeCapacity = false;
    bool canUpgradeRecovery = false;
    bool canExchangeAdmToMoney = false;
    bool canExchangeMoneyToAdm = false;
    std::vector<DecisionView> decisions;
    // Actions of each kind already taken today, indexed by ActionKind.
    std::array<int, 6> doneToday{};

    int DoneToday(ActionKind kind) const { return doneToday[static_cast<size_t>(kind)]; }
};

struct PlayerAction
{
    ActionKind kind = ActionKind::VaccineResearch;
    size_t decisionIndex = 0; // for ToggleDecision
};

// The next action of the strategy on this view; none when it waits for the next day. `roll` is a
// uniform draw in [0, 1] and `pick` an integer draw in [0, n), used only by the random player.
std::optional<PlayerAction> NextAction(AutoplayStrategy strategy, const GameView& view, float roll,
                                       int32_t (*pick)(int32_t));

// Whether the player can pay the answer (an advertisement always counts as watched).
bool CanPay(const game::GE_Decision& answer, const GameView& view);

// The index of the answer the strategy gives; none when it can pay for no answer.
std::optional<size_t> ChooseAnswer(AutoplayStrategy strategy, const game::GameEvent& event,
                                   const GameView& view, int32_t (*pick)(int32_t));

} // namespace tool
