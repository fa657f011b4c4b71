// Ease: the standard easing curves of the tweens, mapping a normalised time to a progress.
#pragma once

namespace platform
{

enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Number of easing curves (for tables and the gallery).
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Progress of the curve at time t in [0, 1]: exactly 0 at t ≤ 0 and exactly 1 at t ≥ 1.
// Back and elastic curves leave [0, 1] in between.
float EaseValue(Ease ease, float t);

// The curve's name ("InOutQuad").
const char* EaseName(Ease ease);

} // namespace platform
