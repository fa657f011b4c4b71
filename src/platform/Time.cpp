/*
 * Keeps the frame clock in one process-wide record that BeginFrame advances and the getters read.
 * A scale set in mid-frame leaves deltaTime alone until the next BeginFrame.
 */
#include "platform/Time.h"

#include <algorithm>

namespace platform
{
namespace
{
struct TimeState
{
    float delta = 0.0f;
    float unscaled = 0.0f;
    double scaledTotal = 0.0;
    double realTotal = 0.0;
    float scale = 1.0f;
    float fixedStep = 0.02f;
    int64_t frames = 0;
};

TimeState& State()
{
    static TimeState s;
    return s;
}
} // namespace

float Time::deltaTime()
{
    return State().delta;
}
float Time::unscaledDeltaTime()
{
    return State().unscaled;
}
double Time::time()
{
    return State().scaledTotal;
}
double Time::realtimeSinceStartup()
{
    return State().realTotal;
}
float Time::timeScale()
{
    return State().scale;
}
void Time::SetTimeScale(float scale)
{
    State().scale = std::max(0.0f, scale);
}
float Time::fixedDeltaTime()
{
    return State().fixedStep;
}
void Time::SetFixedDeltaTime(float step)
{
    // The floor keeps the step positive even when zero or a negative value is passed.
    State().fixedStep = std::max(0.0001f, step);
}
int64_t Time::frameCount()
{
    return State().frames;
}

// A negative realDelta counts as 0 but still adds a frame. With realDelta 0.02 and scale 0.5,
// delta becomes 0.01; at scale 0 scaled time stands still while real time runs on.
void Time::BeginFrame(float realDelta)
{
    auto& s = State();
    s.unscaled = std::max(0.0f, realDelta);
    s.delta = s.unscaled * s.scale;
    s.realTotal += s.unscaled;
    s.scaledTotal += s.delta;
    ++s.frames;
}

void Time::Reset()
{
    State() = TimeState{};
}

} // namespace platform
