// Number conventions shared by every rule: float to int32 conversion and the rounded percent.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform
{

// Truncates towards zero and saturates at the int32 bounds; NaN gives 0.
constexpr int32_t FloatToInt32(float value)
{
    if (value != value)
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The same conversion for a double intermediate.
constexpr int32_t DoubleToInt32(double value)
{
    if (value != value)
        return 0;
    if (value >= 2147483648.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// value × 100 rounded half away from zero, as an int32 (the percentages shown on screens).
inline int32_t RoundedPercent(float value)
{
    float scaled = value * 100.0f;
    return FloatToInt32(std::round(scaled));
}

} // namespace platform
