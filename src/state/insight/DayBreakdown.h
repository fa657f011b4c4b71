// DayBreakdown: why a figure changed on a game day, term by term, computed with the functions the day
// step uses: the step's own part (the growth of cases with each decision's and buff's share of its
// effect; the balance with the decisions' income effect; the daily adm) and then every action of the
// day in the order the backend applied it. Starting from the figure of the day before and adding the
// terms in order, as floats, gives the day's figure exactly.
#pragma once

#include "sim/AdmDecision.h"
#include "sim/Country.h"
#include "sim/PandemiSettings.h"
#include "state/ActionLedger.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game
{
class PlayerInfo;
}

namespace game::Insight
{

enum class BreakdownFigure
{
    TotalCases,
    CriticalCases,
    Money,
    Adm,
};

// One source's share of an effect: a decision in force or a running event buff.
struct EffectShare
{
    bool isEventBuff = false;
    std::string id;    // the decision's _id, or the event's geId
    std::string title; // the decision's title key, or the answer's title key
    float value = 0.0f;
};

// An action of the day on the figure.
struct ActionTerm
{
    LedgerCause cause = LedgerCause::Tool;
    std::string refId;
    float amount = 0.0f;
};

struct FigureBreakdown
{
    BreakdownFigure figure = BreakdownFigure::TotalCases;
    int32_t day = 0;        // index of the day's adm and money records (the day shown is day + 1)
    float yesterday = 0.0f; // the figure at the end of the day before
    float today = 0.0f;     // the figure now

    // What the day step added (new cases, the balance, the daily adm); for critical cases the step's
    // own increment against the day before.
    float stepChange = 0.0f;
    // The record's own value of the step's change where it keeps one (the day's totalCaseIncrement and
    // criticalCaseIncrement); it equals stepChange.
    std::optional<float> recordedStep;

    // New cases: lastTotal × increaseRate is the growth without any effect (`uninfluenced`); the
    // effect is ((sum of decisionShares) + (sum of buffShares)) + (sum of buffShares), the buffs counted
    // twice as the day step counts them; new cases = (effect + 1) × uninfluenced.
    float increaseRate = 0.0f;
    float uninfluenced = 0.0f;
    std::vector<EffectShare> decisionShares;
    std::vector<EffectShare> buffShares;
    float decisionSum = 0.0f;
    float buffSum = 0.0f;
    float effect = 0.0f;

    // Money: trueIncome = (incomeEffect + 1) × income with incomeEffect the sum of decisionShares (the
    // buffs have no income effect); balance (stepChange) = trueIncome − expense.
    float income = 0.0f;
    float incomeEffect = 0.0f;
    float trueIncome = 0.0f;
    float expense = 0.0f;

    // Critical cases: active = ((lastTotal + new cases) − deaths) − recovered; critical = ratio × active.
    float stepTotal = 0.0f;
    float deaths = 0.0f;
    float recovered = 0.0f;
    float active = 0.0f;
    float criticalRatio = 0.0f;

    // The day's actions on the figure, in the order applied (money, adm and total cases).
    std::vector<ActionTerm> actions;
    // Whether the ledger holds every action of the day (not so on the day a game was loaded).
    bool ledgerComplete = true;
    // What changed the figure beyond the step and the known actions (the actions before the game was
    // loaded, or a tool's change of the case record): chosen so that the terms reach today's figure.
    float earlierToday = 0.0f;
};

struct BreakdownSources
{
    const PlayerInfo& record;
    const Country& country;                    // the player's country
    const PandemiSettings& settings;           // the world case table's
    const std::vector<AdmDecision>& decisions; // the country's effective decisions, in list order
    const ActionLedger* ledger = nullptr;      // none: the day's actions are not known
};

// The breakdown of a figure on `day` (1 … the record's last day); none for the first day, a day the
// record does not hold or a data error.
std::optional<FigureBreakdown> BreakDown(const BreakdownSources& sources, BreakdownFigure figure,
                                         int32_t day);

// The breakdown's terms replayed: yesterday plus the step's change plus every action in order (plus
// earlierToday when the actions are not complete). Equals `today` for a breakdown of the record.
// Critical cases: ratio × ((stepTotal − deaths) − recovered).
float Replay(const FigureBreakdown& b);

// Every identity of the breakdown holds exactly: each sum of shares, the effect, the growth, the step
// change against the record and the replay. Empty when they do; else what differs (for tests and logs).
std::string CheckIdentities(const FigureBreakdown& b);

} // namespace game::Insight
