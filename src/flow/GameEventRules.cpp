/*
 * Decides when an event is due, which weight table applies, which kind and event are drawn, and
 * whether an answer can be given. The functions keep no state; randomness comes in as arguments,
 * so fixed inputs give repeatable results.
 */
#include "flow/GameEventRules.h"

#include <cmath>

namespace game::GameEventRules
{

bool IsEventDue(std::optional<double> daysSinceLastEvent, double daysSinceEpidemicStart,
                int32_t eventIntervalDay, int32_t firstEventInterval)
{
    if (daysSinceLastEvent)
        return *daysSinceLastEvent >= static_cast<double>(eventIntervalDay);
    return daysSinceEpidemicStart >= static_cast<double>(firstEventInterval);
}

int32_t SelectDayPair(const std::vector<EventChansesDayPair>& pairs, int32_t day)
{
    if (pairs.empty())
        return -1;
    int32_t selected = 0;
    // The last match by position wins, not the largest startDay, so the list should be in
    // ascending order. With start days 0, 10 and 20, day 10 still gives index 0 and day 11 gives
    // index 1.
    for (size_t i = 0; i < pairs.size(); ++i)
        if (pairs[i].startDay < day)
            selected = static_cast<int32_t>(i);
    return selected;
}

int32_t DrawEventType(const std::vector<float>& weights, float r)
{
    float sumOfSquares = 0.0f;
    for (float w : weights)
    {
        float square = w * w;
        sumOfSquares = sumOfSquares + square;
    }
    float n = std::sqrt(sumOfSquares);
    for (size_t i = 0; i < weights.size(); ++i)
    {
        // Shares need not add up to 1. Weights 0.5, 0.5, 0 give n = 0.707 and shares 0.707, 0.707,
        // 0, so r = 0.8 leaves 0.093, then -0.614, and selects kind 1.
        float share = weights[i] / n;
        r = r - share;
        // The negated form also stops on NaN, which r <= 0 would not.
        if (!(r > 0.0f))
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool IsEventEligible(bool isRepeatable, bool answeredBefore, bool isVaccineResearchEvent, int32_t day,
                     int32_t vaccineResearchMinDay)
{
    if (!isRepeatable && answeredBefore)
        return false;
    return !isVaccineResearchEvent || day >= vaccineResearchMinDay;
}

int32_t PickEligible(int32_t count, const std::function<bool(int32_t)>& eligible,
                     const std::function<int32_t(int32_t)>& drawIndex)
{
    bool any = false;
    for (int32_t i = 0; i < count && !any; ++i)
        any = eligible(i);
    if (!any)
        return -1;
    // Ends only if eligible keeps giving the same answers as in the scan above and drawIndex can
    // reach an eligible index.
    for (;;)
    {
        int32_t index = drawIndex(count);
        if (index >= 0 && index < count && eligible(index))
            return index;
    }
}

bool CanAnswer(const GE_Decision& answer, std::optional<float> money, bool rewardedReady)
{
    switch (answer.cost)
    {
    case GE_DecisionCostType::AD:
        return rewardedReady;
    case GE_DecisionCostType::MONEY:
        return money && answer.costAmount <= *money;
    case GE_DecisionCostType::NONE:
    case GE_DecisionCostType::ADM:
        break;
    }
    return true;
}

} // namespace game::GameEventRules
