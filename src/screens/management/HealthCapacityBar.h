// HealthCapacityBar: the health-care capacity gauge: the "critical / capacity (+bonus%)" text and a
// needle that sweeps from minAngle (empty) to maxAngle (full).
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace game
{

using HealthCapacityBarEvent = platform::Signal<float>;

class HealthCapacityBar : public platform::Component
{
public:
    float maxAngle = -89.0f;
    float minAngle = 89.0f;
    // The needle's fill, in [0, 1].
    float value = 0.0f;
    platform::Ref<platform::Text> valueText;
    platform::Ref<platform::Image> neddle;
    // Raised with the unclamped ratio after every SetValue(float).
    HealthCapacityBarEvent OnValueChanged;
    // Seconds of the needle's turn.
    float needleDuration = 0.2f;

    // Text "current / max+bonus (+pct%)" and the needle at current / max (the bonus is left out of
    // the needle); nothing for a max of 0.
    void SetValue(int32_t currentValue, int32_t maxValue, int32_t bonusValue);
    void SetValue(float ratio);
    // Re-applies the stored value.
    void UpdateValue();

    // The gauge's text for these figures.
    static std::string ValueText(int32_t currentValue, int32_t maxValue, int32_t bonusValue);
    // The needle's angle (degrees) for a ratio clamped to [0, 1].
    float NeedleAngle(float ratio) const;
    // The needle's current rotation (degrees); 0 without a needle.
    float NeedleRotation() const;

    void OnDisable() override;

private:
    platform::Tween needleTween;
};

} // namespace game
