// The scripted players of "outbreak-tool autoplay": from what the screens show (figures, the
// decision list, the enabled economy buttons, an event's answers) each strategy picks its next
// action or its answer. Pure: the game harness feeds the view and carries the action out. The
// look-ahead player (expert) is in AutoplayExpert.h.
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
    bool effective = false;  // on and not superseded by its disabler: its effect counts
    float admCostDue = 0.0f; // what switching it on costs now
    float moneyCostDue = 0.0f;
    float pmEffect = 0.0f; // case growth change (negative: fewer cases)
    float economicalEffect = 0.0f;
    float healthCapacityEffect = 0.0f;
    // The decisions this one supersedes (their disabler is this one), by index in the list.
    std::vector<size_t> supersedes;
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
inline constexpr size_t kActionKinds = 6;
// The player's actions in one day, so that a strategy that keeps wanting cannot stall the day.
inline constexpr int kActionsPerDay = 6;

// What the player remembers beyond the screens: what it did today and whether it ever sold adm.
struct PlayerMemory
{
    std::array<int, kActionKinds> doneToday{};
    int actionsToday = 0;
    bool soldAdm = false;

    int DoneToday(ActionKind kind) const { return doneToday[static_cast<size_t>(kind)]; }
    void Note(ActionKind kind)
    {
        ++doneToday[static_cast<size_t>(kind)];
        ++actionsToday;
        if (kind == ActionKind::ExchangeAdmToMoney)
            soldAdm = true;
    }
    void NewDay()
    {
        doneToday = {};
        actionsToday = 0;
    }
};

// The figures of the management screen and the economical panel.
struct GameView
{
    int32_t day = 0; // the epidemic day of the player's country
    float adm = 0.0f;
    float admIncome = 0.0f; // adm per day
    float money = 0.0f;
    float dailyBalance = 0.0f; // money change per day under the current effect
    float income = 0.0f;       // the daily base income
    float expence = 0.0f;      // the daily expense
    float spreadDay = 120.0f;  // the length of the epidemic's decline (pandemic settings)
    float research = 0.0f;
    int32_t researchDaysLeft = 0;       // days until research may be bought (0 from the research day on)
    float criticalRatio = 0.0f;         // critical cases / effective capacity
    float previousCriticalRatio = 0.0f; // the same the day before, at today's capacity
    float totalCaseIncrement = 0.0f;
    float previousCaseIncrement = 0.0f;
    float totalCases = 0.0f;
    float previousTotalCases = 0.0f; // the day before
    float researchCost = 0.0f;
    int32_t researchSteps = 5;
    float capacityCost = 0.0f;
    float recoveryCost = 0.0f;
    float admToMoneyAdm = 0.0f;   // adm paid by one exchange to money
    float admToMoneyMoney = 0.0f; // money received for it
    float moneyToAdmMoney = 0.0f;
    float moneyToAdmAdm = 0.0f;
    bool canResearch = false;
    bool canUpgradeCapacity = false;
    bool canUpgradeRecovery = false;
    bool canExchangeAdmToMoney = false;
    bool canExchangeMoneyToAdm = false;
    std::vector<DecisionView> decisions;
    PlayerMemory memory;

    int DoneToday(ActionKind kind) const { return memory.DoneToday(kind); }
    // The critical load a week ahead at today's daily growth of the load (the trend the screens
    // show), the growth clamped to 0.5 … 2 a day.
    float ProjectedLoad(int days = 7) const;
    // Today's growth of the load (critical cases at today's capacity), 1 when it is unknown.
    float LoadGrowth() const;
};

struct PlayerAction
{
    ActionKind kind = ActionKind::VaccineResearch;
    size_t decisionIndex = 0; // for ToggleDecision

    friend bool operator==(const PlayerAction&, const PlayerAction&) = default;
};

// The integer draw of the random player: a uniform integer in [0, n).
using PickFunction = int32_t (*)(int32_t);

// The next action of the strategy on this view; none when it waits for the next day. `roll` is a
// uniform draw in [0, 1] and `pick` an integer draw in [0, n), used only by the random player. The
// expert has no rule on a view alone and waits here (the harness asks AutoplayExpert instead).
std::optional<PlayerAction> NextAction(AutoplayStrategy strategy, const GameView& view, float roll,
                                       PickFunction pick);

// The careful first-time player's next action (the "sensible" strategy).
std::optional<PlayerAction> SensibleAction(const GameView& view);

// Whether the player can pay the answer (an advertisement always counts as watched).
bool CanPay(const game::GE_Decision& answer, const GameView& view);

// The index of the answer the strategy gives; none when it can pay for no answer.
std::optional<size_t> ChooseAnswer(AutoplayStrategy strategy, const game::GameEvent& event,
                                   const GameView& view, PickFunction pick);

} // namespace tool
