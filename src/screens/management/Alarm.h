// Alarm: the health alarm: a panel shown (with "AlarmShow") when the capacity gauge's ratio rises
// above activateValue and hidden (with "AlarmHide") when it falls back to it or below.
#pragma once

#include "platform/Signal.h"
#include "ui/Panel.h"

namespace game
{

class HealthCapacityBar;

class Alarm : public KelmGames::UI::Panel
{
public:
    float activateValue = 0.7f;
    float currentValue = 0.0f;
    std::string showSound = "AlarmShow";
    std::string hideSound = "AlarmHide";

    // Subscribes to the capacity gauge found among the management screen's children.
    void OnEnable() override;
    // Retries the subscription when the management screen woke after this alarm.
    void Start() override;
    void OnDisable() override;

    float CurrentValue() const { return currentValue; }
    // Shows or hides the alarm on a crossing of activateValue; otherwise only stores.
    void CurrentValue(float value);
    // The gauge's change signal.
    void OnValueChanged(float value) { CurrentValue(value); }
    // Re-applies the stored value.
    void UpdateValue() { CurrentValue(currentValue); }

private:
    void Subscribe();
    platform::Ref<HealthCapacityBar> source;
    platform::ListenerId listener = 0;
};

} // namespace game
