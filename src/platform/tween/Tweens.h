// Tweens: the list of running tweens, stepped once per frame in the engine's tween stage, and
// operations on every tween of a target.
#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"

#include <cstddef>
#include <memory>

namespace platform
{

class Tweens
{
public:
    // The ease new tweens start with (ease-in-out quadratic unless changed).
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);

    // Steps every running tween by this frame's game or real time (the engine's tween stage runs it;
    // it is hooked up when the first tween is made).
    static void Update();

    // Drops every tween at once without running any callback (tests and engine reset).
    static void KillAll();
    // Kills (after completing, when `complete`) every top-level tween with this target; returns how many.
    static int Kill(const void* target, bool complete = false);
    // Completes every top-level tween with this target at once; returns how many.
    static int Complete(const void* target);
    // A live top-level tween with this target exists.
    static bool IsTweening(const void* target);
    // Live top-level tweens and sequences.
    static size_t ActiveCount();

    // Registers a new tween (used by the tween factories).
    static void Add(std::shared_ptr<detail::TweenCore> tween);
};

} // namespace platform
