/*
 * Feeds the time of day and the palette key to the controllers found at or below this object.
 * FixedUpdate pushes the clock's fraction through SetValue, while the listener's callback leads to
 * SetKey only when the difficulty asks for another key.
 */
#include "map/day/DayController.h"

#include "clock/TimeController.h"
#include "state/GameOptions.h"

namespace game
{

void DayController::Awake()
{
    valueControllers.Fill(*gameObject());
    keyControllers.Fill(*gameObject());
}

void DayController::OnEnable()
{
    listener.Listen();
}
void DayController::Start()
{
    listener.Listen();
}
void DayController::OnDisable()
{
    listener.Stop();
}

void DayController::FixedUpdate()
{
    if (GameOptionsManager::ReducedMotion())
    {
        // SetValue stores 0.35 unchanged, so this passes once and then stays quiet; that needs
        // restValue to lie in [0, 1).
        if (value != restValue)
            SetValue(restValue);
        return;
    }
    if (auto* clock = TimeController::Instance())
        SetValue(clock->NormalizedTime());
}

void DayController::SetValue(float v)
{
    value = FractionalPart(v);
    // Covers a call that comes before Awake has filled the list.
    if (valueControllers.empty())
        valueControllers.Fill(*gameObject());
    valueControllers.ForEach([this](IValueController& c) { c.SetValue(value); });
}

void DayController::SetKey(const std::string& k)
{
    key = k;
    if (keyControllers.empty())
        keyControllers.Fill(*gameObject());
    keyControllers.ForEach([this](IKeyController& c) { c.SetKey(key); });
}

const char* DayController::KeyFor(GameDifficulty difficulty)
{
    return difficulty == GameDifficulty::DOOMSDAY ? kDoomsdayKey : kDefaultKey;
}

void DayController::OnPlayerInfoLoaded(bool isLoaded)
{
    if (!isLoaded)
        return;
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !system->IsLoaded())
        return;
    const char* wanted = KeyFor(system->Difficulty());
    if (key != wanted)
        SetKey(wanted);
}

} // namespace game
