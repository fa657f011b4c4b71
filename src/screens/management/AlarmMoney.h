// AlarmMoney: the money alarm: pulses the money text and shows its panel while the money would run
// out within moneyAlarmThreshDay days at the current daily balance.
#pragma once

#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "ui/Panel.h"

#include <cstdint>
#include <string>

namespace game
{

class AlarmMoney : public KelmGames::UI::Panel
{
public:
    int32_t moneyAlarmThreshDay = 3;
    platform::Ref<platform::Text> moneyText;
    std::string showSound = "AlarmShow";
    std::string hideSound = "AlarmHide";
    // The pulse: down to pulseScale and back, each half in pulseHalfDuration seconds.
    float pulseScale = 0.8f;
    float pulseHalfDuration = 0.25f;

    // Starts or stops the alarm for this money and daily balance; acts only on a change.
    void UpdateMoneyTextAnimation(float moneyValue, float moneyIncrementValue);
    // The money runs out within `days` days at this balance (the balance is negative).
    static bool IsRunningOut(float moneyValue, float moneyIncrementValue, int32_t days);
    bool IsPulsing() const { return pulse.IsActive(); }

    void OnDisable() override;

private:
    void StopPulse();
    platform::Sequence pulse;
};

} // namespace game
