/*
 * Feeds the capacity gauge's ratio into a panel that opens and closes with it. Binding is tried on
 * enable and again on start, and disabling drops the listener so that the next enable can bind
 * afresh.
 */
#include "screens/management/Alarm.h"

#include "screens/management/HealthCapacityBar.h"
#include "screens/management/ManagementPanelController.h"

namespace game
{

void Alarm::OnEnable()
{
    Subscribe();
}

void Alarm::Start()
{
    Subscribe();
}

void Alarm::Subscribe()
{
    if (source)
        return;
    auto* screen = ManagementPanelController::Instance();
    if (!screen)
        return;
    auto* bar = screen->gameObject()->GetComponentInChildren<HealthCapacityBar>(true);
    if (!bar)
        return;
    source = platform::Ref<HealthCapacityBar>(bar);
    listener = bar->OnValueChanged.Add([this](float v) { OnValueChanged(v); });
}

void Alarm::OnDisable()
{
    if (auto* bar = source.get())
        bar->OnValueChanged.Remove(listener);
    source = {};
    listener = 0;
}

void Alarm::CurrentValue(float value)
{
    currentValue = value;
    // The isOpen() tests make each crossing act once: with 0.7, a rise to 0.8 opens it and exactly
    // 0.7 closes it.
    if (value > activateValue && !isOpen())
    {
        PlaySound(nullptr, showSound);
        ShowPanelAnimated();
    }
    else if (value <= activateValue && isOpen())
    {
        PlaySound(nullptr, hideSound);
        HidePanelAnimated();
    }
}

} // namespace game
