// Time: scaled and real frame time, the time scale and the fixed step of the frame loop.
#pragma once

#include <cstdint>

namespace platform
{

class Time
{
public:
    // Scaled time of this frame in seconds (real frame time × time scale).
    static float deltaTime();
    // Real time of this frame in seconds, whatever the time scale.
    static float unscaledDeltaTime();
    // Scaled seconds since start.
    static double time();
    // Real seconds since start.
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    // Length of one fixed step in scaled seconds.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    // Frames run so far.
    static int64_t frameCount();

    // Called by the frame loop at the start of each frame with the real frame time.
    static void BeginFrame(float realDelta);
    // Back to the state of a fresh process (tests).
    static void Reset();
};

} // namespace platform
