/*
 * Resolves a country's decision items against the catalogue: each item is looked up by id, and its
 * own numbers replace the catalogue's when it overrides.
 */
#include "sim/AdmDecision.h"

namespace game
{

std::optional<AdmDecision> EffectiveDecision(const CountryDecisionItem& item,
                                             const std::vector<AdmDecision>& catalogue)
{
    for (const auto& decision : catalogue)
    {
        if (decision._id != item.admDecisionId)
            continue;
        // Overrides go into a copy, so the catalogue keeps its values for the other items that
        // refer to it.
        AdmDecision copy = decision.Clone();
        if (item.isOverride)
        {
            // All six numbers are replaced, zeros included: an item's moneyCost of 0 turns a
            // catalogue cost of 50 into 0.
            copy.pmEffect = item.pmEffect;
            copy.economicalEffect = item.economicalEffect;
            copy.healthCapacityEffect = item.healthCapacityEffect;
            copy.admCost = item.admCost;
            copy.admReopenCost = item.admReopenCost;
            copy.moneyCost = item.moneyCost;
        }
        return copy;
    }
    return std::nullopt;
}

std::vector<AdmDecision> EffectiveDecisions(const CountryPandemiInfo& pandemiInfo,
                                            const std::vector<AdmDecision>& catalogue)
{
    std::vector<AdmDecision> result;
    result.reserve(pandemiInfo.decisionList.size());
    for (const auto& item : pandemiInfo.decisionList)
        if (auto decision = EffectiveDecision(item, catalogue))
            result.push_back(std::move(*decision));
    return result;
}

} // namespace game
