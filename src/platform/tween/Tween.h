// Tween and Sequence: handles to running tweens (values through getter and setter, punches, jumps,
// turns, fades, colours) and to timelines of tweens, waits and callbacks.
//
// A tween starts by itself in the frame after it is made and is discarded once it has finished
// (auto-kill). A handle outlives its tween safely: on a finished or killed tween every call does
// nothing. Tweens run in game time (scaled) unless SetRealTime is set.
#pragma once

#include "platform/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"

#include <functional>
#include <memory>

namespace platform
{

class GameObject;
class Component;

template <typename T> using TweenGetter = std::function<T()>;
template <typename T> using TweenSetter = std::function<void(T)>;

// How a turn goes: the shortest way round, or through every degree of the difference.
enum class RotateMode
{
    Shortest,
    Full,
};

// What tween and sequence handles share. Setters return the handle for chaining.
template <typename Self> class TweenHandle
{
public:
    // The curve of each loop (tweens start with Tweens::DefaultEase(), sequences with Linear).
    Self& SetEase(Ease ease)
    {
        return Set([&](detail::TweenCore& c) { c.ease = ease; });
    }
    // A wait before the first loop.
    Self& SetDelay(float seconds)
    {
        return Set([&](detail::TweenCore& c) { c.delay = seconds > 0 ? seconds : 0; });
    }
    // Number of loops (-1: without end) and how each one starts.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart)
    {
        return Set(
            [&](detail::TweenCore& c)
            {
                c.loops = loops < 0 ? -1 : loops;
                c.loopType = type;
            });
    }
    // Real time (runs while the game time scale is 0) instead of game time.
    Self& SetRealTime(bool realTime = true)
    {
        return Set([&](detail::TweenCore& c) { c.realTime = realTime; });
    }
    // Whether the tween is discarded when it finishes (default true); a kept tween can be restarted.
    Self& SetAutoKill(bool autoKill)
    {
        return Set([&](detail::TweenCore& c) { c.autoKill = autoKill; });
    }
    // An id for Tweens::Kill / Complete / IsTweening (a linked object is the id unless one is set).
    Self& SetTarget(const void* target)
    {
        return Set([&](detail::TweenCore& c) { c.target = target; });
    }
    // The tween dies with this object or component: no getter, setter or callback runs after its
    // destruction is requested.
    Self& SetLink(GameObject* object)
    {
        return Set([&](detail::TweenCore& c) { c.LinkTo(object); });
    }
    Self& SetLink(Component* component)
    {
        return Set([&](detail::TweenCore& c) { c.LinkTo(component); });
    }

    Self& OnStart(std::function<void()> fn)
    {
        return Set([&](detail::TweenCore& c) { c.onStart = std::move(fn); });
    }
    Self& OnUpdate(std::function<void()> fn)
    {
        return Set([&](detail::TweenCore& c) { c.onUpdate = std::move(fn); });
    }
    // After each loop.
    Self& OnStepComplete(std::function<void()> fn)
    {
        return Set([&](detail::TweenCore& c) { c.onStepComplete = std::move(fn); });
    }
    // Once, when the whole tween has played (or is completed at once).
    Self& OnComplete(std::function<void()> fn)
    {
        return Set([&](detail::TweenCore& c) { c.onComplete = std::move(fn); });
    }
    Self& OnKill(std::function<void()> fn)
    {
        return Set([&](detail::TweenCore& c) { c.onKill = std::move(fn); });
    }

    // Jumps to the end at once (the end of the current loop when looping without end): every
    // tween takes its end value, callbacks not yet run are skipped, then OnComplete runs.
    void Complete()
    {
        if (core)
            core->CompleteNow();
    }
    // Stops the tween where it is (after completing it when `complete`).
    void Kill(bool complete = false)
    {
        if (!core)
            return;
        if (complete)
            core->CompleteNow();
        core->Kill(true);
    }
    void Pause()
    {
        if (core && core->active)
            core->playing = false;
    }
    void Play()
    {
        if (core && core->active)
            core->playing = true;
    }
    // Back to the start (values too) and playing.
    void Restart()
    {
        if (!core || !core->active || core->parent)
            return;
        core->Goto(0.0f, false);
        core->playing = true;
    }
    // Moves to `elapsed` seconds from the start of the delay without callbacks.
    void Goto(float elapsed)
    {
        if (core && core->active && !core->parent)
            core->Goto(elapsed, false);
    }

    // Not killed (and not yet discarded after finishing).
    bool IsActive() const { return core && core->active; }
    bool IsPlaying() const { return IsActive() && core->playing && !core->complete; }
    bool IsComplete() const { return core && core->complete; }
    explicit operator bool() const { return IsActive(); }
    // One loop, without the delay.
    float Duration() const { return core ? core->duration : 0.0f; }
    // Delay and every loop (infinite when looping without end).
    float FullDuration() const { return core ? core->Span() : 0.0f; }
    // Seconds played since the start of the delay (within the latest loops when looping without end).
    float Elapsed() const { return core ? core->position : 0.0f; }
    int CompletedLoops() const { return core ? core->CompletedLoops() : 0; }

    const std::shared_ptr<detail::TweenCore>& Core() const { return core; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> c) : core(std::move(c)) {}

    template <typename F> Self& Set(F&& apply)
    {
        if (core)
            apply(*core);
        return static_cast<Self&>(*this);
    }

    std::shared_ptr<detail::TweenCore> core;
};

class Tween : public TweenHandle<Tween>
{
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> c) : TweenHandle(std::move(c)) {}

    // From the value current when the tween starts to `end`.
    static Tween To(TweenGetter<float> getter, TweenSetter<float> setter, float end, float duration);
    static Tween To(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, Vector2 end, float duration);
    static Tween To(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 end, float duration);
    static Tween To(TweenGetter<Color> getter, TweenSetter<Color> setter, Color end, float duration);
    // From `start` (set at the start) to `end`.
    static Tween FromTo(TweenGetter<float> getter, TweenSetter<float> setter, float start, float end,
                        float duration);
    static Tween FromTo(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 start, Vector3 end,
                        float duration);
    // Only the alpha of a colour, to `endAlpha`.
    static Tween Fade(TweenGetter<Color> getter, TweenSetter<Color> setter, float endAlpha, float duration);
    // An angle in degrees (or Euler angles) to `end`, the shortest way round by default.
    static Tween Rotate(TweenGetter<float> getter, TweenSetter<float> setter, float end, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween Rotate(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 end, float duration,
                        RotateMode mode = RotateMode::Shortest);
    // Displaces the value by `punch` and oscillates back to the rest value it had at the start, ending
    // exactly there. `vibrato`: number of swings (at least 1); `elasticity` in [0, 1]: how far each
    // swing goes past rest the other way (0: only between rest and the punch).
    static Tween Punch(TweenGetter<float> getter, TweenSetter<float> setter, float punch, float duration,
                       int vibrato = 10, float elasticity = 1.0f);
    static Tween Punch(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, Vector2 punch,
                       float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween Punch(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 punch,
                       float duration, int vibrato = 10, float elasticity = 1.0f);
    // Moves to `end` in `jumps` hops of `power` height along +y.
    static Tween Jump(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, Vector2 end, float power,
                      int jumps, float duration);
    static Tween Jump(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 end, float power,
                      int jumps, float duration);
    // A float from `from` to `to` handed to `onValue` at each step.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Runs `fn` after `seconds`.
    static Tween DelayedCall(float seconds, std::function<void()> fn);

    // Shortcuts on an object's position (linked to the object, which is also the target).
    static Tween MoveLocal(GameObject* object, Vector3 end, float duration);
    static Tween Move(GameObject* object, Vector3 endWorld, float duration);
    static Tween PunchLocalPosition(GameObject* object, Vector3 punch, float duration, int vibrato = 10,
                                    float elasticity = 1.0f);
    static Tween JumpLocal(GameObject* object, Vector3 end, float power, int jumps, float duration);
    static Tween Jump(GameObject* object, Vector3 endWorld, float power, int jumps, float duration);
};

class Sequence : public TweenHandle<Sequence>
{
public:
    Sequence() = default;
    // A new, empty sequence; it starts playing in the next frame.
    static Sequence Create();

    // After everything placed so far.
    template <typename S> Sequence& Append(const TweenHandle<S>& t) { return Place(End(), t.Core()); }
    // At the start of the tween placed last.
    template <typename S> Sequence& Join(const TweenHandle<S>& t)
    {
        return Place(Seq() ? Seq()->lastStart : 0, t.Core());
    }
    // At `at` seconds from the start.
    template <typename S> Sequence& Insert(float at, const TweenHandle<S>& t) { return Place(at, t.Core()); }
    // Before everything placed so far (which moves later by its length).
    template <typename S> Sequence& Prepend(const TweenHandle<S>& t)
    {
        if (auto* s = Seq(); s && t.Core() && !s->Locked() && !t.Core()->parent && !t.Core()->started)
        {
            s->Shift(t.Core()->Span());
            Place(0.0f, t.Core());
        }
        return *this;
    }
    // A wait at the end / at the start.
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    // A callback at the current end / at `at` seconds; it runs when play reaches that point.
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    // The sequence as a tween (to nest it in another sequence).
    Tween AsTween() const { return Tween(core); }

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> c) : TweenHandle(std::move(c)) {}
    detail::SequenceCore* Seq() const { return static_cast<detail::SequenceCore*>(core.get()); }
    float End() const { return core ? core->duration : 0.0f; }
    Sequence& Place(float at, const std::shared_ptr<detail::TweenCore>& t);
};

} // namespace platform
