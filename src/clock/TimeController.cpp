/*
 * Runs a day as a countdown from dayDuration to zero. Update lowers currentDuration, then
 * LateUpdate reacts to its ends: a full counter raises OnDayStart, and zero raises OnDayEnd and
 * refills it. Both do nothing while pauserList holds a key.
 */
#include "clock/TimeController.h"

#include "platform/Time.h"

#include <algorithm>

namespace game
{

void TimeController::Awake()
{
    currentDuration = dayDuration;
}

float TimeController::CountDown(float current, float frameTime, float scale, float dayLength)
{
    float step = frameTime * scale;
    float next = current - step;
    // With 0.01 left and a step of 0.03, next is -0.02 and becomes 0, which LateUpdate takes as
    // the day's end.
    if (!(next > 0.0f))
        next = 0.0f; // also catches NaN
    if (next >= dayLength)
        next = dayLength;
    return next;
}

void TimeController::Update()
{
    if (IsPaused())
        return;
    currentDuration = CountDown(currentDuration, platform::Time::deltaTime(), timeScale, dayDuration);
}

void TimeController::LateUpdate()
{
    if (IsPaused())
        return;
    if (currentDuration >= dayDuration)
    {
        currentDuration = dayDuration;
        OnDayStart.Raise();
        return;
    }
    if (currentDuration <= 0.0f)
    {
        OnDayEnd.Raise();
        currentDuration = dayDuration;
    }
}

void TimeController::PauseWithKey(const std::string& key)
{
    if (std::find(pauserList.begin(), pauserList.end(), key) != pauserList.end())
        return;
    pauserList.push_back(key);
    // Only the first key raises OnPause; OnResume waits for the last to go.
    if (pauserList.size() == 1)
        OnPause.Raise();
}

void TimeController::ResumeWithKey(const std::string& key)
{
    auto it = std::find(pauserList.begin(), pauserList.end(), key);
    if (it == pauserList.end())
        return;
    pauserList.erase(it);
    if (pauserList.empty())
        OnResume.Raise();
}

void TimeController::SetTimeScale(float scale)
{
    if (scale <= 0.0f)
        return;
    timeScale = scale;
    OnTimeScaleChanged.Raise(scale);
}

} // namespace game
