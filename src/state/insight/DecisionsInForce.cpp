/*
 * Turns a day's switch states into pointers to the decisions that count, and adds up the effects
 * of such a list. The switches are all gathered before any decision is judged, because a disabler
 * may stand later in the list than the decision it locks. The result points into the caller's
 * `decisions`, so that vector must outlive it and must not be reallocated meanwhile.
 */
#include "state/insight/DecisionsInForce.h"

namespace game::Insight
{

std::vector<const AdmDecision*> DecisionsInForce(const std::vector<AdmDecision>& decisions,
                                                 const std::vector<DecisionStateInfo>& states)
{
    // Each state switches the first decision of its id, as the decision list takes them.
    std::vector<bool> on(decisions.size(), false);
    for (const auto& state : states)
        for (size_t i = 0; i < decisions.size(); ++i)
            if (decisions[i]._id == state.decisionId)
            {
                on[i] = state.isOn;
                break;
            }
    auto disabled = [&](size_t index)
    {
        const std::string& disabler = decisions[index].disablerDecisionId;
        // Only the disabler's own switch counts, not whether it is locked itself: with A locking B
        // and B locking C, all on, C stays out although B is out too.
        for (size_t j = 0; j < decisions.size(); ++j)
            if (decisions[j]._id == disabler)
                return static_cast<bool>(on[j]);
        return false;
    };
    std::vector<const AdmDecision*> out;
    for (size_t i = 0; i < decisions.size(); ++i)
        if (on[i] && !disabled(i))
            out.push_back(&decisions[i]);
    return out;
}

DecisionEffect SumOfEffects(const std::vector<const AdmDecision*>& inForce)
{
    DecisionEffect sum;
    for (const AdmDecision* d : inForce)
    {
        sum.pmEffect = sum.pmEffect + d->pmEffect;
        sum.healthCapacityEffect = sum.healthCapacityEffect + d->healthCapacityEffect;
        sum.economicalEffect = sum.economicalEffect + d->economicalEffect;
    }
    return sum;
}

} // namespace game::Insight
