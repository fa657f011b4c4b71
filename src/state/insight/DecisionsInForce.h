// DecisionsInForce: which of the country's decisions act on a day, from that day's switch states: the
// decisions that are on, in list order, without those whose disabler (the first decision with its
// disablerDecisionId) is on. Summing their effects in this order gives the combined decision effect.
#pragma once

#include "sim/AdmDecision.h"
#include "sim/DecisionEffect.h"
#include "sim/EconomyRecords.h"

#include <vector>

namespace game::Insight
{

// The decisions in force under `states` (a state names its decision by id; a decision without a state
// is off), in the order of `decisions`.
std::vector<const AdmDecision*> DecisionsInForce(const std::vector<AdmDecision>& decisions,
                                                 const std::vector<DecisionStateInfo>& states);

// 0 plus each one's effect, in order, component by component.
DecisionEffect SumOfEffects(const std::vector<const AdmDecision*>& inForce);

} // namespace game::Insight
