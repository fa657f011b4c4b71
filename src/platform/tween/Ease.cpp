/*
 * Computes the progress of an easing curve directly from the time, without keeping state.
 * EaseValue settles both ends first, so the formulas work on a time strictly between 0 and 1. The
 * power curves share three helpers, and the bounce curves are all derived from OutBounce by
 * mirroring and halving.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace platform
{
namespace
{
constexpr float kPi = 3.14159265358979f;
// Sets how far the back curves overshoot: with this value InBack dips to about -0.1 before it
// rises.
constexpr float kBack = 1.70158f;
// Larger than kBack because InOutBack halves its result; the dip is again about 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1. The added constants are the low points of the rebounds: at
// t = 2/d the second piece gives 0.25 + 0.75 = 1, and the third gives 0.0625 + 0.9375 = 1.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Pow(float base, int n)
{
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= base;
    return r;
}

float InPow(float t, int n)
{
    return Pow(t, n);
}
float OutPow(float t, int n)
{
    return 1.0f - Pow(1.0f - t, n);
}
float InOutPow(float t, int n)
{
    // The factor makes the halves meet at 0.5: for n = 3 and t = 0.5 it is 4 * 0.125 = 0.5.
    if (t < 0.5f)
        return Pow(2.0f, n - 1) * Pow(t, n);
    return 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}
} // namespace

float EaseValue(Ease ease, float t)
{
    // Written as a negation so that NaN also ends up here and gives 0.
    if (!(t > 0.0f))
        return 0.0f;
    // Both ends are fixed before the switch because some formulas miss them: InExpo would give
    // 2^-10, about 0.001, at time 0.
    if (t >= 1.0f)
        return 1.0f;
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return InPow(t, 2);
    case Ease::OutQuad:
        return OutPow(t, 2);
    case Ease::InOutQuad:
        return InOutPow(t, 2);
    case Ease::InCubic:
        return InPow(t, 3);
    case Ease::OutCubic:
        return OutPow(t, 3);
    case Ease::InOutCubic:
        return InOutPow(t, 3);
    case Ease::InQuart:
        return InPow(t, 4);
    case Ease::OutQuart:
        return OutPow(t, 4);
    case Ease::InOutQuart:
        return InOutPow(t, 4);
    case Ease::InQuint:
        return InPow(t, 5);
    case Ease::OutQuint:
        return OutPow(t, 5);
    case Ease::InOutQuint:
        return InOutPow(t, 5);
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    // The early returns keep t below 1, so the square roots of the circle curves get no negative
    // argument.
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack:
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack:
    {
        float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
    {
        if (t < 0.5f)
        {
            float u = 2.0f * t;
            return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
        }
        // Runs from -1 to 0 over the second half. At t = 0.5 the result is (-1 + 2) / 2 = 0.5,
        // where the first half ends.
        float u = 2.0f * t - 2.0f;
        return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
    }
    // The elastic curves multiply a sine by a power of two. For the In and Out forms one swing
    // lasts 0.3 of the time; the InOut form uses its own constant and swings in 0.225.
    case Ease::InElastic:
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    case Ease::InOutElastic:
    {
        constexpr float c = 2.0f * kPi / 4.5f;
        if (t < 0.5f)
            return -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f;
        return std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) / 2.0f + 1.0f;
    }
    case Ease::InBounce:
        // The Out curve turned around in time and value, so the small bounces come first.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached for a value outside the enum, which then behaves as Linear, matching the fallback in
    // EaseName.
    return t;
}

const char* EaseName(Ease ease)
{
    // Indexed by the enum value, so the order must follow the enum. A new curve needs its name at
    // the same position here.
    static const char* const names[kEaseCount] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce",
    };
    int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? names[i] : "Linear";
}

} // namespace platform
