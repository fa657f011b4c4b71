/*
 * Pauses the day clock under its own key while no game is loaded: Start sets the first state, the
 * listener follows later loads, and disabling releases the hold.
 */
#include "flow/GameClockGate.h"

#include "clock/TimeController.h"

namespace game
{

void GameClockGate::OnEnable()
{
    listener.Listen();
}

void GameClockGate::Start()
{
    listener.Listen();
    auto* system = PlayerInfoSystem::Instance();
    Hold(!system || !system->IsLoaded());
}

void GameClockGate::OnDisable()
{
    listener.Stop();
    Hold(false);
}

void GameClockGate::Hold(bool hold)
{
    auto* clock = TimeController::Instance();
    if (!clock)
        return;
    if (hold)
        clock->PauseWithKey(kPauseKey);
    else
        clock->ResumeWithKey(kPauseKey);
}

} // namespace game
