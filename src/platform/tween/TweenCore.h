// TweenCore: the timeline state behind tween and sequence handles (used by the tween module only).
#pragma once

#include "platform/Math.h"
#include "platform/tween/Ease.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

namespace platform
{

class GameObject;
class Component;

// How a looping tween starts its next loop: from the start again, or back the way it came.
enum class LoopType
{
    Restart,
    Yoyo,
};

namespace detail
{

class SequenceCore;

// One tween or sequence: settings, callbacks and where it stands on its timeline.
// The position counts from the start of the delay; a loop is `duration` long.
class TweenCore
{
public:
    virtual ~TweenCore() = default;
    TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1; // -1: without end
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    bool realTime = false;
    bool autoKill = true;
    const void* target = nullptr;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // State.
    bool active = true; // not killed
    bool playing = true;
    bool started = false;  // the delay has passed once and the start values are taken
    bool complete = false; // at the end of its last loop
    bool completeFired = false;
    SequenceCore* parent = nullptr; // set while nested in a sequence
    float position = 0.0f;
    int64_t createdFrame = 0;

    // The tween ends when this object or component is deleted or its destruction is requested.
    void LinkTo(GameObject* object);
    void LinkTo(Component* component);
    bool LinkAlive() const;

    // Length of the whole timeline: delay + loops × duration (infinite when looping without end).
    float Span() const;
    int EffectiveLoops() const { return loops < 0 && duration <= 0.0f ? 1 : loops; }
    int CompletedLoops() const { return completedLoops; }

    // Moves to `to` (seconds from the start of the delay, clamped to the span), rendering the value
    // and, when `callbacks`, running start, step and update callbacks on the way. Does not run onComplete.
    void Goto(float to, bool callbacks);
    // Jumps to the end (the end of the current loop when looping without end) without any callback,
    // then runs onComplete and, with auto-kill, kills. Nothing when already killed or completed.
    void CompleteNow();
    // Runs onComplete once the end is reached, then auto-kills.
    void FinishIfComplete();
    // Ends the tween; runs onKill when `runOnKill`. Values stay where they are.
    void Kill(bool runOnKill);
    // Drops getters, setters and callbacks (and what they hold); the tween is dead by then.
    virtual void Release();

    static void Invoke(const std::function<void()>& fn)
    {
        if (fn)
        {
            auto copy = fn; // the callback may kill and release its own tween
            copy();
        }
    }

protected:
    // Takes the start values (once, at the first start).
    virtual void Startup() = 0;
    // Shows the state at `inLoop` seconds into loop `loop` (0 ≤ inLoop ≤ duration).
    virtual void Render(float inLoop, int loop, bool callbacks) = 0;
    // A new loop begins after the previous one ended.
    virtual void BeginLoop(int /*loop*/) {}
    // Progress in [0, 1] (beyond with back and elastic eases) at `inLoop` seconds into `loop`.
    float Progress(float inLoop, int loop) const;

private:
    void Locate(float t, int& loop, float& inLoop) const;
    void EndStep(int loop, bool callbacks);

    enum class LinkKind : uint8_t
    {
        None,
        Object,
        Component
    };
    LinkKind linkKind = LinkKind::None;
    const void* linkPointer = nullptr;
    std::weak_ptr<void> linkToken;

    int currentLoop = 0;
    bool stepDone = false;
    int completedLoops = 0;
    int loopBase = 0; // loops dropped from the position of a tween that loops without end
};

// A tween that runs nothing but its callbacks (an interval or a delayed call).
class EmptyCore : public TweenCore
{
protected:
    void Startup() override {}
    void Render(float, int, bool) override {}
};

// A float running from one value to another, handed to a callback.
class FloatCallbackCore : public TweenCore
{
public:
    float from = 0.0f;
    float to = 0.0f;
    std::function<void(float)> onValue;
    void Release() override;

protected:
    void Startup() override {}
    void Render(float inLoop, int loop, bool) override;
};

template <typename T> T LerpValue(const T& a, const T& b, float f)
{
    return a + (b - a) * f;
}
inline Color LerpValue(const Color& a, const Color& b, float f)
{
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

template <typename T> class AccessorCore : public TweenCore
{
public:
    std::function<T()> getter;
    std::function<void(T)> setter;

    void Release() override
    {
        TweenCore::Release();
        getter = nullptr;
        setter = nullptr;
    }
};

// Interpolates from the value current at the start to the end value.
template <typename T> class ValueCore : public AccessorCore<T>
{
public:
    T startValue{};
    T endValue{};
    bool hasStart = false; // the start value is given instead of read

protected:
    void Startup() override
    {
        if (!hasStart)
            startValue = this->getter();
    }
    void Render(float inLoop, int loop, bool) override
    {
        float p = this->Progress(inLoop, loop);
        this->setter(p >= 1.0f ? endValue : (p == 0.0f ? startValue : LerpValue(startValue, endValue, p)));
    }
};

// Changes only the alpha of a colour; the colour channels stay as they are at each step.
class FadeCore : public AccessorCore<Color>
{
public:
    float endAlpha = 0.0f;

protected:
    void Startup() override { startAlpha = getter().a; }
    void Render(float inLoop, int loop, bool) override
    {
        float p = Progress(inLoop, loop);
        Color c = getter();
        c.a = p >= 1.0f ? endAlpha : startAlpha + (endAlpha - startAlpha) * p;
        setter(c);
    }

private:
    float startAlpha = 1.0f;
};

// Turns an angle in degrees (or each Euler angle), the shortest way round when asked.
template <typename T> class AngleCore : public AccessorCore<T>
{
public:
    T endValue{};
    bool shortest = true;

protected:
    static float Wrap(float delta)
    {
        float d = std::fmod(delta, 360.0f);
        if (d > 180.0f)
            d -= 360.0f;
        else if (d < -180.0f)
            d += 360.0f;
        return d;
    }
    void Startup() override
    {
        startValue = this->getter();
        change = endValue - startValue;
        if (shortest)
        {
            if constexpr (std::is_same_v<T, float>)
                change = Wrap(change);
            else
                change = T{Wrap(change.x), Wrap(change.y), Wrap(change.z)};
        }
    }
    void Render(float inLoop, int loop, bool) override
    {
        float p = this->Progress(inLoop, loop);
        this->setter(p >= 1.0f ? endValue : startValue + change * p);
    }

private:
    T startValue{};
    T change{};
};

// Offset of a punch at progress p: out to 1, swings of decaying size, exactly 0 at the end.
float PunchCurve(float p, int vibrato, float elasticity);

// Displaces the value from its rest value by the punch and oscillates back to rest.
template <typename T> class PunchCore : public AccessorCore<T>
{
public:
    T punch{};
    int vibrato = 10;
    float elasticity = 1.0f;

protected:
    void Startup() override { rest = this->getter(); }
    void Render(float inLoop, int loop, bool) override
    {
        float p = this->Progress(inLoop, loop);
        this->setter(p >= 1.0f || p <= 0.0f ? rest : rest + punch * PunchCurve(p, vibrato, elasticity));
    }

private:
    T rest{};
};

// Moves to the end value while hopping `jumps` times `power` high along y.
template <typename T> class JumpCore : public AccessorCore<T>
{
public:
    T endValue{};
    float power = 1.0f;
    int jumps = 1;

protected:
    void Startup() override { startValue = this->getter(); }
    void Render(float inLoop, int loop, bool) override
    {
        float p = this->Progress(inLoop, loop);
        if (p >= 1.0f)
        {
            this->setter(endValue);
            return;
        }
        T v = LerpValue(startValue, endValue, p);
        float hops = (p < 0.0f ? 0.0f : p) * static_cast<float>(jumps < 1 ? 1 : jumps);
        float f = hops - std::floor(hops);
        v.y += power * 4.0f * f * (1.0f - f);
        this->setter(v);
    }

private:
    T startValue{};
};

// A timeline of tweens and callbacks at fixed times.
class SequenceCore : public TweenCore
{
public:
    struct Item
    {
        float at = 0.0f;
        std::shared_ptr<TweenCore> tween; // or a callback
        std::function<void()> callback;
        bool fired = false;
    };

    // Places a tween at a time; false (and a logged warning) when it cannot be nested.
    bool Insert(float at, const std::shared_ptr<TweenCore>& tween);
    void InsertCallback(float at, std::function<void()> callback);
    // Moves everything later by `seconds`.
    void Shift(float seconds);
    // Start of the last tween placed (where Join puts the next one).
    float lastStart = 0.0f;
    // True once the sequence has started: its content is fixed from then on.
    bool Locked() const { return started; }

    void Release() override;

protected:
    void Startup() override {}
    void Render(float inLoop, int loop, bool callbacks) override;
    void BeginLoop(int loop) override;

private:
    // Plays the content from the inner position to `to`, in either direction.
    void PlayTo(float to, bool callbacks);

    std::vector<Item> items; // by time, then by order of insertion
    float inner = 0.0f;
};

} // namespace detail
} // namespace platform
