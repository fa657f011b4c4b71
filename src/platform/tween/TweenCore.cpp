/*
 * Moves tweens and sequences along their timelines. Goto clamps the requested time, takes the
 * start values when the delay is first passed, works out the loop and the time inside it, and
 * hands both to the virtual Render. It only records that the end was reached, so FinishIfComplete
 * has to follow for onComplete and auto-kill to happen. A sequence's Render turns its own eased
 * progress into an inner time, and PlayTo then calls Goto on the nested tweens, so the same path
 * repeats one level down. Callbacks may kill the tween that runs them, which is why `active` is
 * tested again after them.
 */
#include "platform/tween/TweenCore.h"

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace platform::detail
{

TweenCore::TweenCore() : createdFrame(Time::frameCount()) {}

void TweenCore::LinkTo(GameObject* object)
{
    // A null object removes an existing link, since LinkAlive then takes the None case.
    linkKind = object ? LinkKind::Object : LinkKind::None;
    linkPointer = object;
    linkToken = object ? object->LifeToken() : std::weak_ptr<void>();
    // An id set earlier through SetTarget is kept; the linked object only fills an empty one.
    if (!target)
        target = object;
}

void TweenCore::LinkTo(Component* component)
{
    linkKind = component ? LinkKind::Component : LinkKind::None;
    linkPointer = component;
    linkToken = component ? component->LifeToken() : std::weak_ptr<void>();
    if (!target)
        target = component;
}

bool TweenCore::LinkAlive() const
{
    switch (linkKind)
    {
    case LinkKind::None:
        return true;
    case LinkKind::Object:
        // The token must be tested first: once it has expired the raw pointer dangles, and the
        // short circuit keeps it from being dereferenced.
        return !linkToken.expired() && !static_cast<const GameObject*>(linkPointer)->IsDestroyed();
    case LinkKind::Component:
        return !linkToken.expired() && !static_cast<const Component*>(linkPointer)->IsDestroyed();
    }
    return true;
}

float TweenCore::Span() const
{
    // With a delay of 1, a duration of 2 and 3 loops the span is 1 + 2 × 3 = 7 seconds.
    int n = EffectiveLoops();
    if (n < 0)
        return std::numeric_limits<float>::infinity();
    return delay + duration * static_cast<float>(n);
}

float TweenCore::Progress(float inLoop, int loop) const
{
    float u = duration > 0.0f ? inLoop / duration : 1.0f;
    // Odd loops are mirrored before easing, so a quarter of the way into loop 1 gives u = 0.75 and
    // the curve is retraced backwards.
    if (loopType == LoopType::Yoyo && (loop & 1))
        u = 1.0f - u;
    return EaseValue(ease, u);
}

void TweenCore::Locate(float t, int& loop, float& inLoop) const
{
    int n = EffectiveLoops();
    if (duration <= 0.0f)
    {
        loop = n < 0 ? 0 : std::max(n, 1) - 1;
        inLoop = 0.0f;
        return;
    }
    float k = std::floor(t / duration);
    float in = t - k * duration;
    // An exact boundary belongs to the loop that ends there, not to the next one. With duration 2,
    // t = 4 gives k = 2 and in = 0, which becomes loop 1 at 2 seconds, so the end value is shown.
    if (in <= 0.0f && k > 0.0f)
    {
        k -= 1.0f;
        in = duration;
    }
    // Bounds k before the cast, because converting a float beyond the int range is undefined
    // behaviour.
    loop = k >= 2147483520.0f ? 2147483520 : static_cast<int>(k);
    if (n >= 0 && loop >= n)
    {
        loop = std::max(n, 1) - 1;
        in = duration;
    }
    inLoop = std::clamp(in, 0.0f, duration);
}

void TweenCore::EndStep(int loop, bool callbacks)
{
    stepDone = true;
    completedLoops = loopBase + loop + 1;
    if (callbacks)
        Invoke(onStepComplete);
}

void TweenCore::Goto(float to, bool callbacks)
{
    if (!active)
        return;
    if (!LinkAlive())
    {
        // onKill is skipped too, as it could touch the object that is gone.
        Kill(false);
        return;
    }
    // Written as a negation so that NaN also becomes 0.
    if (!(to > 0.0f))
        to = 0.0f;
    to = std::min(to, Span());
    float previous = position;
    position = to;
    complete = false;
    if (to < delay)
    {
        // Only a nested tween goes back into its delay: show its start again.
        if (started && to < previous)
        {
            currentLoop = 0;
            stepDone = false;
            completedLoops = loopBase;
            Render(0.0f, 0, callbacks);
        }
        completeFired = false;
        return;
    }
    if (!started)
    {
        started = true;
        currentLoop = 0;
        // Start values are taken before onStart runs, so a value changed in onStart does not alter
        // them.
        Startup();
        if (callbacks)
            Invoke(onStart);
        if (!active)
            return;
    }

    int loop = 0;
    float inLoop = 0.0f;
    Locate(to - delay, loop, inLoop);
    if (loop > currentLoop)
    {
        if (callbacks)
        {
            // Play out every loop crossed so that its callbacks run in order.
            for (int k = currentLoop; k < loop; ++k)
            {
                // The loop under way has already begun; only the later ones need BeginLoop. Going
                // from 0.5 to 2.5 with duration 1 ends loop 0, begins and ends loop 1, then begins
                // loop 2 below.
                if (k > currentLoop)
                {
                    BeginLoop(k);
                    stepDone = false;
                }
                Render(duration, k, true);
                if (!active)
                    return;
                if (!stepDone)
                    EndStep(k, true);
                if (!active)
                    return;
            }
        }
        BeginLoop(loop);
        currentLoop = loop;
        stepDone = false;
    }
    else if (loop < currentLoop)
    {
        // Going back needs no BeginLoop or step callbacks; the Render below shows the earlier loop
        // directly.
        currentLoop = loop;
        stepDone = false;
    }
    completedLoops = loopBase + loop;
    Render(inLoop, loop, callbacks);
    if (!active)
        return;
    if (inLoop >= duration)
    {
        // stepDone stops a second onStepComplete when one call lands exactly on a loop's end and
        // the next call crosses that same end.
        if (!stepDone)
            EndStep(loop, callbacks);
        else
            completedLoops = loopBase + loop + 1;
    }
    else
        stepDone = false;
    if (!active)
        return;

    // Loops without end count from the latest even loop so the position keeps its precision.
    if (loops < 0 && currentLoop >= 2 && duration > 0.0f)
    {
        // The shift is even so that yoyo loops keep their direction: with duration 1 and no delay,
        // position 5.3 in loop 5 becomes 1.3 in loop 1, and loopBase grows by 4.
        int shift = currentLoop - (currentLoop & 1);
        position -= static_cast<float>(shift) * duration;
        currentLoop -= shift;
        loopBase += shift;
    }
    if (callbacks)
        Invoke(onUpdate);
    complete = active && loops >= 0 && position >= Span();
    if (!complete)
        completeFired = false;
}

void TweenCore::CompleteNow()
{
    if (!active || completeFired)
        return;
    if (parent)
    {
        Log::Warning("A tween inside a sequence cannot be completed on its own; complete the sequence");
        return;
    }
    if (loops < 0)
    {
        // Looping without end: finish the loop under way and stop there.
        loops = currentLoop + 1;
        if (!started)
            loops = 1;
    }
    Goto(Span(), false);
    if (!active)
        return;
    // Set before the callback so that calling Complete from inside onComplete returns at once.
    completeFired = true;
    Invoke(onComplete);
    if (active && autoKill)
        Kill(true);
}

void TweenCore::FinishIfComplete()
{
    if (!active || !complete || completeFired)
        return;
    completeFired = true;
    Invoke(onComplete);
    // A nested tween stays active after finishing because its sequence may rewind or loop and play
    // it again.
    if (active && autoKill && !parent)
        Kill(true);
}

void TweenCore::Kill(bool runOnKill)
{
    if (!active)
        return;
    // Cleared before onKill runs, so a Kill from within that callback does nothing.
    active = false;
    playing = false;
    if (runOnKill)
        Invoke(onKill);
}

void TweenCore::Release()
{
    // A callback may capture a handle to its own tween, a shared_ptr cycle that would keep the
    // core alive; clearing the callbacks breaks it.
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
}

void FloatCallbackCore::Release()
{
    TweenCore::Release();
    onValue = nullptr;
}

void FloatCallbackCore::Render(float inLoop, int loop, bool)
{
    // Progress of 1 or more hands over exactly `to`, free of rounding, while progress below 0
    // extrapolates past `from`.
    float p = Progress(inLoop, loop);
    if (onValue)
        onValue(p >= 1.0f ? to : from + (to - from) * p);
}

float PunchCurve(float p, int vibrato, float elasticity)
{
    // Key offsets: 0, +a0, -e·a0, +a1, -e·a1, ..., +a(n-1), 0 with a(i) = (n - i) / n, equally spaced,
    // joined by half-cosine steps so each swing turns smoothly.
    const int n = std::max(vibrato, 1);
    const float e = std::clamp(elasticity, 0.0f, 1.0f);
    const int segments = 2 * n;
    if (!(p > 0.0f) || p >= 1.0f)
        return 0.0f;
    float s = p * static_cast<float>(segments);
    // The limit covers p just under 1, where the product can round up to `segments`.
    int j = std::min(static_cast<int>(s), segments - 1);
    float local = s - static_cast<float>(j);
    auto key = [&](int i) -> float
    {
        if (i <= 0 || i >= segments)
            return 0.0f;
        // Integer division gives keys 1 and 2 the same amplitude, 3 and 4 the next. For n = 2 and
        // e = 0.5 the keys are 0, 1, -0.5, 0.5, 0; p = 0.375 lies halfway between 1 and -0.5 and
        // yields 0.25.
        float amplitude = static_cast<float>(n - (i - 1) / 2) / static_cast<float>(n);
        return (i & 1) ? amplitude : -e * amplitude;
    };
    float a = key(j);
    float b = key(j + 1);
    constexpr float kPi = 3.14159265358979f;
    float w = (1.0f - std::cos(kPi * local)) / 2.0f;
    return a + (b - a) * w;
}

bool SequenceCore::Insert(float at, const std::shared_ptr<TweenCore>& tween)
{
    if (!tween || tween.get() == this)
        return false;
    if (Locked())
    {
        Log::Warning("A sequence that has started cannot take more tweens");
        return false;
    }
    if (tween->parent || tween->started || !tween->active)
    {
        Log::Warning("A tween that is already nested, started or killed cannot be added to a sequence");
        return false;
    }
    if (tween->loops < 0)
    {
        Log::Warning("A tween that loops without end plays once inside a sequence");
        tween->loops = 1;
    }
    at = std::max(at, 0.0f);
    tween->parent = this;
    Item item;
    item.at = at;
    item.tween = tween;
    // upper_bound places the item after those with an equal time, so simultaneous items play in
    // the order they were added.
    auto pos =
        std::upper_bound(items.begin(), items.end(), at, [](float t, const Item& i) { return t < i.at; });
    items.insert(pos, std::move(item));
    lastStart = at;
    // The child's span is read only here, so its delay, duration and loops must be final before it
    // is placed.
    duration = std::max(duration, at + tween->Span());
    return true;
}

void SequenceCore::InsertCallback(float at, std::function<void()> callback)
{
    if (Locked())
    {
        Log::Warning("A sequence that has started cannot take more callbacks");
        return;
    }
    at = std::max(at, 0.0f);
    Item item;
    item.at = at;
    item.callback = std::move(callback);
    auto pos =
        std::upper_bound(items.begin(), items.end(), at, [](float t, const Item& i) { return t < i.at; });
    items.insert(pos, std::move(item));
    // lastStart is left alone, so a Join after a callback still lines up with the last tween.
    duration = std::max(duration, at);
}

void SequenceCore::Shift(float seconds)
{
    if (Locked() || !(seconds > 0.0f))
        return;
    // Adding the same amount to every item keeps the list sorted.
    for (auto& i : items)
        i.at += seconds;
    lastStart += seconds;
    duration += seconds;
}

void SequenceCore::Release()
{
    TweenCore::Release();
    for (auto& i : items)
        if (i.tween)
        {
            i.tween->Kill(false);
            i.tween->Release();
            // A handle elsewhere may keep the child alive longer than this sequence, so its raw
            // parent pointer must not remain.
            i.tween->parent = nullptr;
        }
    items.clear();
}

void SequenceCore::Render(float inLoop, int loop, bool callbacks)
{
    // The clamp keeps eases that overshoot within the timeline. In a linear yoyo sequence of 4
    // seconds, 1 second into loop 1 gives progress 0.75 and an inner time of 3.
    float to = duration > 0.0f ? std::clamp(Progress(inLoop, loop), 0.0f, 1.0f) * duration : 0.0f;
    PlayTo(to, callbacks);
}

// Yoyo needs no rewind, since each loop starts where the previous one ended.
void SequenceCore::BeginLoop(int /*loop*/)
{
    // A restart goes back to the start without running the callbacks on the way back.
    if (loopType == LoopType::Restart)
        PlayTo(0.0f, false);
}

void SequenceCore::PlayTo(float to, bool callbacks)
{
    float from = inner;
    inner = to;
    // Equal times count as forward, so items at 0 are reached even when the inner time does not
    // move from 0.
    if (to >= from)
    {
        for (size_t i = 0; i < items.size() && active; ++i)
        {
            Item& it = items[i];
            if (it.at > to)
                break;
            if (it.tween)
            {
                auto child = it.tween; // stays alive whatever its callbacks do
                TweenCore& c = *child;
                if (!c.active)
                    continue;
                float local = std::min(to - it.at, c.Span());
                // A child resting at its end is skipped, so its callbacks do not repeat each
                // frame; one not yet started must get its Goto even at time 0.
                if (local != c.position || !c.started)
                {
                    c.Goto(local, callbacks);
                    if (callbacks)
                        c.FinishIfComplete();
                    else if (c.complete)
                        c.completeFired = true;
                }
            }
            else if (!it.fired)
            {
                it.fired = true;
                if (callbacks)
                    Invoke(it.callback);
            }
        }
    }
    else
    {
        // Runs last to first so that when several tweens drive one value, the earliest has the
        // final say and its start value is restored.
        for (size_t i = items.size(); i-- > 0 && active;)
        {
            Item& it = items[i];
            if (it.tween)
            {
                auto child = it.tween;
                TweenCore& c = *child;
                // A child that never started has no start values to show.
                if (!c.active || !c.started)
                    continue;
                float local = std::clamp(to - it.at, 0.0f, c.Span());
                if (local != c.position)
                    c.Goto(local, callbacks);
            }
            else if (it.fired && it.at > to)
            {
                // Re-arms a callback once play moves back before it, and runs it on the way back
                // when callbacks are on, as in a yoyo loop.
                it.fired = false;
                if (callbacks)
                    Invoke(it.callback);
            }
        }
    }
}

} // namespace platform::detail
