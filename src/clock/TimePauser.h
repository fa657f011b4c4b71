// Pausers of the day clock: TimePauser pauses and resumes with its object's name as the key;
// InstantiateTimePauser holds the clock paused for its own lifetime.
#pragma once

#include "platform/Component.h"

namespace game
{

class TimePauser : public platform::Component
{
public:
    // PauseWithKey(name of this object) on the clock, when there is one.
    void PauseTime();
    // ResumeWithKey(name of this object) on the clock, when there is one.
    void ResumeTime();
};

class InstantiateTimePauser : public TimePauser
{
public:
    void Awake() override { PauseTime(); }
    void OnDestroy() override { ResumeTime(); }
};

} // namespace game
