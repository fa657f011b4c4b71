/*
 * Builds the tweens and sequences that callers start from. A factory creates the core for its kind
 * of motion, registers it with Tweens, fills in its accessors and targets, and returns a handle
 * around it. The typed overloads forward to shared templates, and the GameObject versions add
 * accessors for a position plus a link to the object. Sequences are registered the same way but
 * start empty, and their length depends on what is then added, so the order of the append calls
 * matters.
 */
#include "platform/tween/Tween.h"

#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace platform
{
namespace
{
// Common start of the tween factories. The core is registered before the caller has filled it in,
// so a factory must set the remaining fields before anything updates the tweens.
template <typename CoreT> std::shared_ptr<CoreT> Make(float duration)
{
    auto core = std::make_shared<CoreT>();
    // Negative values and NaN fail the comparison and become 0.
    core->duration = duration > 0.0f ? duration : 0.0f;
    // The default is read at creation; a factory that needs another curve overwrites it
    // afterwards, as DelayedCall does.
    core->ease = Tweens::DefaultEase();
    Tweens::Add(core);
    return core;
}

// Sets an end but no start value, and leaves hasStart as the core was created with it.
template <typename T> Tween MakeValue(TweenGetter<T> getter, TweenSetter<T> setter, T end, float duration)
{
    auto core = Make<detail::ValueCore<T>>(duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = end;
    return Tween(core);
}

template <typename T>
Tween MakeFromTo(TweenGetter<T> getter, TweenSetter<T> setter, T start, T end, float duration)
{
    auto core = Make<detail::ValueCore<T>>(duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->startValue = start;
    // Marks startValue as given by the caller. Without the flag the core could not tell it from a
    // start that was never set.
    core->hasStart = true;
    core->endValue = end;
    return Tween(core);
}

template <typename T>
Tween MakeAngle(TweenGetter<T> getter, TweenSetter<T> setter, T end, float duration, RotateMode mode)
{
    auto core = Make<detail::AngleCore<T>>(duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = end;
    // Any mode other than Shortest clears the flag, so a new RotateMode would behave like the
    // existing alternative until it is handled here.
    core->shortest = mode == RotateMode::Shortest;
    return Tween(core);
}

// The punch is handed over as its own field, not as an end value. Vibrato and elasticity go to the
// core unchanged, with no range check here.
template <typename T>
Tween MakePunch(TweenGetter<T> getter, TweenSetter<T> setter, T punch, float duration, int vibrato,
                float elasticity)
{
    auto core = Make<detail::PunchCore<T>>(duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->punch = punch;
    core->vibrato = vibrato;
    core->elasticity = elasticity;
    return Tween(core);
}

// Keeps the jump's power and count beside the end value; neither is limited here, so zero or
// negative counts reach the core.
template <typename T>
Tween MakeJump(TweenGetter<T> getter, TweenSetter<T> setter, T end, float power, int jumps, float duration)
{
    auto core = Make<detail::JumpCore<T>>(duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = end;
    core->power = power;
    core->jumps = jumps;
    return Tween(core);
}

// The returned function holds a bare pointer and does not keep the object alive. That is why the
// callers in this file link their tween to the same object.
TweenGetter<Vector3> LocalGetter(GameObject* o)
{
    return [o] { return o->localPosition; };
}
TweenSetter<Vector3> LocalSetter(GameObject* o)
{
    return [o](Vector3 v) { o->localPosition = v; };
}
} // namespace

Tween Tween::To(TweenGetter<float> getter, TweenSetter<float> setter, float end, float duration)
{
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, Vector2 end, float duration)
{
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 end, float duration)
{
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(TweenGetter<Color> getter, TweenSetter<Color> setter, Color end, float duration)
{
    return MakeValue(std::move(getter), std::move(setter), end, duration);
}

Tween Tween::FromTo(TweenGetter<float> getter, TweenSetter<float> setter, float start, float end,
                    float duration)
{
    return MakeFromTo(std::move(getter), std::move(setter), start, end, duration);
}
Tween Tween::FromTo(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 start, Vector3 end,
                    float duration)
{
    return MakeFromTo(std::move(getter), std::move(setter), start, end, duration);
}

// Takes whole colours in and out but only a target alpha, so it needs its own core and cannot go
// through MakeValue, whose end is a full colour.
Tween Tween::Fade(TweenGetter<Color> getter, TweenSetter<Color> setter, float endAlpha, float duration)
{
    auto core = Make<detail::FadeCore>(duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endAlpha = endAlpha;
    return Tween(core);
}

Tween Tween::Rotate(TweenGetter<float> getter, TweenSetter<float> setter, float end, float duration,
                    RotateMode mode)
{
    return MakeAngle(std::move(getter), std::move(setter), end, duration, mode);
}
Tween Tween::Rotate(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 end, float duration,
                    RotateMode mode)
{
    return MakeAngle(std::move(getter), std::move(setter), end, duration, mode);
}

Tween Tween::Punch(TweenGetter<float> getter, TweenSetter<float> setter, float punch, float duration,
                   int vibrato, float elasticity)
{
    return MakePunch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
}
Tween Tween::Punch(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, Vector2 punch, float duration,
                   int vibrato, float elasticity)
{
    return MakePunch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
}
Tween Tween::Punch(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 punch, float duration,
                   int vibrato, float elasticity)
{
    return MakePunch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
}

Tween Tween::Jump(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, Vector2 end, float power,
                  int jumps, float duration)
{
    return MakeJump(std::move(getter), std::move(setter), end, power, jumps, duration);
}
Tween Tween::Jump(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 end, float power,
                  int jumps, float duration)
{
    return MakeJump(std::move(getter), std::move(setter), end, power, jumps, duration);
}

// Needs no getter, since both ends are given. The callback is the sole output, so the caller
// applies the value itself.
Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onValue)
{
    auto core = Make<detail::FloatCallbackCore>(duration);
    core->from = from;
    core->to = to;
    core->onValue = std::move(onValue);
    return Tween(core);
}

// A tween that moves nothing: the delay is its duration and the function is its completion
// callback. A delay of zero or less becomes a duration of 0 in Make.
Tween Tween::DelayedCall(float seconds, std::function<void()> fn)
{
    auto core = Make<detail::EmptyCore>(seconds);
    core->ease = Ease::Linear;
    core->onComplete = std::move(fn);
    return Tween(core);
}

Tween Tween::MoveLocal(GameObject* object, Vector3 end, float duration)
{
    // Checked before the tween is made, so a null object registers nothing and the caller gets a
    // default-constructed handle. The other object versions do the same.
    if (!object)
        return {};
    return To(LocalGetter(object), LocalSetter(object), end, duration).SetLink(object);
}

// Reads and writes through position() and SetPosition, so the end is in world space, whereas
// MoveLocal works on localPosition directly.
Tween Tween::Move(GameObject* object, Vector3 endWorld, float duration)
{
    if (!object)
        return {};
    return To([object] { return object->position(); }, [object](Vector3 v) { object->SetPosition(v); },
              endWorld, duration)
        .SetLink(object);
}

// The punch is applied to localPosition, so its vector is in the parent's space.
Tween Tween::PunchLocalPosition(GameObject* object, Vector3 punch, float duration, int vibrato,
                                float elasticity)
{
    if (!object)
        return {};
    return Punch(LocalGetter(object), LocalSetter(object), punch, duration, vibrato, elasticity)
        .SetLink(object);
}

Tween Tween::JumpLocal(GameObject* object, Vector3 end, float power, int jumps, float duration)
{
    if (!object)
        return {};
    return Jump(LocalGetter(object), LocalSetter(object), end, power, jumps, duration).SetLink(object);
}

Tween Tween::Jump(GameObject* object, Vector3 endWorld, float power, int jumps, float duration)
{
    if (!object)
        return {};
    // Spelling out the function types selects the Vector3 overload, as plain lambdas have no value
    // type for the overloads to match directly.
    return Jump(TweenGetter<Vector3>([object] { return object->position(); }),
                TweenSetter<Vector3>([object](Vector3 v) { object->SetPosition(v); }), endWorld, power, jumps,
                duration)
        .SetLink(object);
}

// Does not use Make: there is no duration to pass, and the ease is fixed to Linear whatever the
// default is.
Sequence Sequence::Create()
{
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear;
    Tweens::Add(core);
    return Sequence(core);
}

// Adds a core at the given time. On a handle without a sequence this does nothing, and like the
// other builder methods it still returns itself, so a chain of calls continues.
Sequence& Sequence::Place(float at, const std::shared_ptr<detail::TweenCore>& t)
{
    if (auto* s = Seq())
        s->Insert(at, t);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    // Only the length grows, nothing is inserted. With a duration of 2, an interval of 0.5 makes
    // it 2.5, and a callback appended next lands at 2.5. A locked sequence and values that are not
    // positive are ignored.
    if (auto* s = Seq(); s && !s->Locked() && seconds > 0.0f)
        s->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    // Hands the value to Shift without the lock and sign tests that AppendInterval makes here.
    if (auto* s = Seq())
        s->Shift(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn)
{
    // The time is the duration at this moment, so intervals appended later do not move the
    // callback.
    if (auto* s = Seq())
        s->InsertCallback(s->duration, std::move(fn));
    return *this;
}

// Uses the given time as it is, independent of the current length. Without a sequence the function
// is dropped and will not run.
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn)
{
    if (auto* s = Seq())
        s->InsertCallback(at, std::move(fn));
    return *this;
}

} // namespace platform
