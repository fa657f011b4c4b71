// AchievementProperty: a named counter of the achievement engine that turns itself active or inactive
// by comparing its value with a threshold under its activation rule.
#pragma once

#include "platform/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game
{

enum class AchievementActivationRule : int32_t
{
    ACTIVE_IF_GREATER_THAN = 0, // val >= activationValue
    ACTIVE_IF_EQUAL = 1,        // val == activationValue (exact)
    ACTIVE_IF_LESS_THAN = 2,    // val <= activationValue
};

class AchievementProperty
{
public:
    // Raised (with the property) at every write of the value while the rule holds.
    platform::Signal<AchievementProperty*> requirementsMet;
    std::string name;
    float val = 0.0f;
    AchievementActivationRule activationRule = AchievementActivationRule::ACTIVE_IF_GREATER_THAN;
    float activationValue = 0.0f;
    float initialValue = 0.0f;
    bool isActive = false;
    // A text template showing the progress of a counting property to the player, whose text has the
    // parameters "value" and "target" ("Bad events in a row: 2 / 5"); empty when it is not shown.
    std::string progressText;

    float Val() const { return val; }
    // Writes the value and evaluates the rule.
    void Val(float value);
    // Evaluates the rule on the current value: active and raises requirementsMet when it holds,
    // inactive when it does not; a rule value outside the enumeration logs and changes nothing.
    void IsUpdated();
    // Whether the rule holds for a value (NaN never holds under the greater and less rules).
    static bool RuleHolds(AchievementActivationRule rule, float value, float threshold);

    bool GetIsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }
    float GetActivationValue() const { return activationValue; }
    const std::string& GetName() const { return name; }
    // Writes the initial value (which evaluates it); the manager counts the check-in.
    void ResetProperty() { Val(initialValue); }
};

using AchievementPropertyPtr = std::shared_ptr<AchievementProperty>;

} // namespace game
