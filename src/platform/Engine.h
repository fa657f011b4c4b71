// Engine: the frame loop in its fixed order, the stages the screen layer fills in, and the
// application pause and quit that reach every component.
//
// One frame: input → fixed steps → Update → dispatcher update queue → LateUpdate → dispatcher
// late queue → timers and tasks → tweens → layout → draw → deferred destruction → scene load.
#pragma once

#include "platform/Signal.h"

namespace platform
{

class Engine
{
public:
    // Runs one frame with this much real time passed since the last one (seconds).
    static void Frame(float realDelta);
    // Runs frames of a fixed length until `seconds` of real time have passed.
    static void RunFor(float seconds, float frameTime);

    // Sends OnApplicationPause(paused) to every live component.
    static void ApplicationPause(bool paused);
    // Sends OnApplicationQuit to every live component.
    static void ApplicationQuit();

    // Stages filled in by the input, tween, layout and drawing layers.
    static Signal<>& inputStage();
    static Signal<>& tweenStage();
    static Signal<>& layoutStage();
    static Signal<>& drawStage();

    // Longest scaled time the fixed steps catch up in one frame (seconds).
    static constexpr float maximumDeltaTime = 0.3333333f;

    // Destroys every scene, drops queues and timers, resets time (tests and shutdown).
    static void Reset();
};

} // namespace platform
