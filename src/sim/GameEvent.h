// GameEvent (a random event), GE_Decision (one of its answers) and GE_Record (an answered event).
#pragma once

#include "sim/Enums.h"
#include "sim/KDateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game
{

// A value record: one answer option of an event.
struct GE_Decision
{
    std::string title; // text key
    GE_DecisionCostType cost = GE_DecisionCostType::NONE;
    float costAmount = 0.0f; // adm or money paid; not read for NONE and AD
    GE_DecisionEffectType effect = GE_DecisionEffectType::NONE;
    float effectCount = 0.0f;      // absolute amount, for the non-percentage effects
    float effectPercentage = 0.0f; // fraction (0.1 = 10 %), for the percentage effects
    bool isEffectBuff = false;     // a timed buff lasting buffDayCount days
    int32_t buffDayCount = 0;

    bool IsEffectPercentage() const
    {
        return effect == GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE ||
               effect == GE_DecisionEffectType::HEALTHCARE_CAPACITY_PERCENTAGE ||
               effect == GE_DecisionEffectType::VACCINE_RESEARCH_PERCENTAGE;
    }
    // effectPercentage for the percentage effects, effectCount for every other.
    float EffectAmount() const { return IsEffectPercentage() ? effectPercentage : effectCount; }
    bool IsCostAmountless() const
    {
        return cost == GE_DecisionCostType::NONE || cost == GE_DecisionCostType::AD;
    }
    bool IsEffectNone() const { return effect == GE_DecisionEffectType::NONE; }
    bool IsCostNone() const { return cost == GE_DecisionCostType::NONE; }

    friend bool operator==(const GE_Decision&, const GE_Decision&) = default;
};

struct GameEvent
{
    static constexpr bool storable = true;

    std::string _id;
    std::string title;  // text key
    std::string sprite; // image asset path
    GE_Type type = GE_Type::GOOD;
    bool isRepeatable = true;
    std::vector<GE_Decision> decisions; // answers in display order
    // Optional conditions of the draw (empty: the event may always come). The event is not drawn
    // while one of these decisions is on (its story would contradict it) …
    std::vector<std::string> disablerDecisionIds;
    // … outside these months (1 … 12) of the year, counted in the northern seasons: in a southern
    // country the months are taken six months later …
    std::vector<int32_t> months;
    // … or in a country of the other hemisphere.
    std::optional<Hemisphere> hemisphere;

    friend bool operator==(const GameEvent&, const GameEvent&) = default;
};

// A value record: one answered event of the player record.
struct GE_Record
{
    std::string geId; // _id of the answered GameEvent
    GE_Decision selectedDecision;
    std::optional<KDateTime> date; // the game date it was answered on

    // date plus the buff's day count; none without a date.
    std::optional<KDateTime> EndDate() const
    {
        if (!date)
            return std::nullopt;
        return date->AddDays(selectedDecision.buffDayCount);
    }
    bool IsBuff() const { return selectedDecision.isEffectBuff; }
    // A buff runs on every date before its end date.
    bool IsRunningBuffOn(const KDateTime& day) const
    {
        auto end = EndDate();
        return IsBuff() && end && *end > day;
    }

    friend bool operator==(const GE_Record&, const GE_Record&) = default;
};

} // namespace game
