// The pure rules of the random game events: the due check, the weight table of the day, the
// kind draw by Euclidean-normalised weights, the pick of an eligible event and the "can do" of an
// answer.
#pragma once

#include "sim/GameEvent.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace game
{

// One weight table of the event kinds, in force on the days strictly after startDay.
struct EventChansesDayPair
{
    int32_t startDay = 0;
    // Weights indexed by the event kind: GOOD, BAD, TROLL.
    std::vector<float> eventChanses{0.5f, 0.5f, 0.0f};
};

namespace GameEventRules
{

// Whether an event is due: at least eventIntervalDay days since the last answered event, or,
// before any answer, at least firstEventInterval days since the epidemic's start.
bool IsEventDue(std::optional<double> daysSinceLastEvent, double daysSinceEpidemicStart,
                int32_t eventIntervalDay, int32_t firstEventInterval);

// Index of the table in force on `day`: the last whose startDay is strictly below `day`, the
// first when none has started; -1 for an empty list.
int32_t SelectDayPair(const std::vector<EventChansesDayPair>& pairs, int32_t day);

// The kind drawn by r in [0, 1]: r minus weight[i] / n for i = 0, 1, ... (n the Euclidean length
// of the weights) until r is no longer above 0. All-zero weights give NaN quotients and kind 0.
// -1 when the walk never stops (only possible with negative or overflowing weights).
int32_t DrawEventType(const std::vector<float>& weights, float r);

// Whether an event may be shown: a once-only event not yet answered, and a vaccine-research event
// only from vaccineResearchMinDay on.
bool IsEventEligible(bool isRepeatable, bool answeredBefore, bool isVaccineResearchEvent, int32_t day,
                     int32_t vaccineResearchMinDay);

// Draws indices in [0, count) with drawIndex(count), independently and with replacement, until one
// is eligible. -1 when count is 0 or no index is eligible (the pick would never end).
int32_t PickEligible(int32_t count, const std::function<bool(int32_t)>& eligible,
                     const std::function<int32_t(int32_t)>& drawIndex);

// Whether the player may give the answer: a MONEY answer needs its cost in money (equal is enough,
// no money known is not), an AD answer a rewarded video ready, a NONE or ADM answer nothing.
bool CanAnswer(const GE_Decision& answer, std::optional<float> money, bool rewardedReady);

} // namespace GameEventRules
} // namespace game
