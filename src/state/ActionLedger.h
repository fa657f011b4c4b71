// ActionLedger: what the player's actions added to adm, money and the case count, day by day, in the
// order the backend applied them: one entry per float addition, so replaying the entries of a day on
// the day step's result gives the day's figures exactly. Kept in memory with the running game (not
// saved): a loaded game starts with an empty ledger.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game
{

// The figure an entry changed.
enum class LedgerFigure
{
    Adm,
    Money,
    Cases, // the player's country's total case count
};

// Why it changed.
enum class LedgerCause
{
    DecisionSwitch,     // refId: the decision's _id
    VaccineResearch,    // a research step bought
    HealthCareCapacity, // a capacity upgrade bought
    RecoveryLevel,      // a recovery level bought
    Exchange,           // an exchange (adm to money or money to adm)
    EventCost,          // refId: the event's _id; the cost of the answer
    EventEffect,        // refId: the event's _id; the answer's immediate effect
    Tool,               // the game manager's tools (add adm, add money)
};

struct LedgerEntry
{
    int32_t day = 0; // index of the adm and money records of the day it happened on
    LedgerCause cause = LedgerCause::Tool;
    LedgerFigure figure = LedgerFigure::Money;
    float amount = 0.0f; // added to the figure (a cost is its negative: x - c is x + (-c))
    std::string refId;

    friend bool operator==(const LedgerEntry&, const LedgerEntry&) = default;
};

class ActionLedger
{
public:
    void Add(LedgerEntry entry) { entries.push_back(std::move(entry)); }
    // The entries of one day, in the order applied.
    std::vector<LedgerEntry> OfDay(int32_t day) const;
    // Forgets the entries of `day` and later (the days a step back removed).
    void DropFrom(int32_t day);
    void Clear() { entries.clear(); }
    const std::vector<LedgerEntry>& Entries() const { return entries; }
    // The first day whose actions are all here: 0 for a game created in this run, the day after the
    // loaded day for a loaded game (the actions before the load were not kept).
    int32_t completeFrom = 0;
    // Whether every action of the day is here.
    bool IsComplete(int32_t day) const { return day >= completeFrom; }

private:
    std::vector<LedgerEntry> entries;
};

} // namespace game
