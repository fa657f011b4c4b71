/*
 * Stores a property's value and evaluates its rule after each write. Writing the value already
 * held evaluates again, so the signal is raised on every write that meets the rule, not just on
 * the first.
 */
#include "achievements/AchievementProperty.h"

#include "platform/Log.h"

namespace game
{

bool AchievementProperty::RuleHolds(AchievementActivationRule rule, float value, float threshold)
{
    switch (rule)
    {
    case AchievementActivationRule::ACTIVE_IF_GREATER_THAN:
        return value >= threshold;
    case AchievementActivationRule::ACTIVE_IF_EQUAL:
        return value == threshold;
    case AchievementActivationRule::ACTIVE_IF_LESS_THAN:
        return value <= threshold;
    }
    return false;
}

void AchievementProperty::Val(float value)
{
    val = value;
    IsUpdated();
}

void AchievementProperty::IsUpdated()
{
    auto rule = static_cast<int32_t>(activationRule);
    // An out-of-range rule leaves `isActive` as it was; RuleHolds alone would return false and
    // turn the property inactive.
    if (rule < 0 || rule > 2)
    {
        platform::Log::Warning("Wrong activation rule value entered when updating the value of " + name +
                               " AchievementProperty.");
        return;
    }
    if (RuleHolds(activationRule, val, activationValue))
    {
        // Set before the signal, so listeners already see the property as active.
        isActive = true;
        requirementsMet.Raise(this);
        return;
    }
    isActive = false;
}

} // namespace game
