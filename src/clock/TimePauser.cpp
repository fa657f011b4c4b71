/*
 * Passes pause and resume requests to the clock under the object's name. The name is read at each
 * call, so it must be the same for both.
 */
#include "clock/TimePauser.h"

#include "clock/TimeController.h"
#include "platform/GameObject.h"

namespace game
{

void TimePauser::PauseTime()
{
    if (auto* clock = TimeController::Instance())
        clock->PauseWithKey(gameObject()->name);
}

void TimePauser::ResumeTime()
{
    if (auto* clock = TimeController::Instance())
        clock->ResumeWithKey(gameObject()->name);
}

} // namespace game
