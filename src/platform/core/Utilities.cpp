#include "platform/core/Utilities.h"

#include "platform/Random.h"

#include <cstdint>

namespace platform
{

std::string Utilities::ToCommaFormatString(int value)
{
    // Work on the magnitude as 64-bit so that INT_MIN has one.
    int64_t v = value;
    bool negative = v < 0;
    uint64_t magnitude = static_cast<uint64_t>(negative ? -v : v);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    size_t lead = digits.size() % 3;
    for (size_t i = 0; i < digits.size(); ++i)
    {
        if (i != 0 && (i + 3 - lead) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return negative ? Prefixed("-", out) : out;
}

std::string Utilities::ToCommaFormatStringWithSign(int value)
{
    return value > 0 ? Prefixed("+", ToCommaFormatString(value)) : ToCommaFormatString(value);
}

std::string Utilities::Prefixed(std::string_view prefix, std::string_view text)
{
    std::string out;
    out.reserve(prefix.size() + text.size());
    out.append(prefix);
    out.append(text);
    return out;
}

std::string Utilities::ToDeletedKeyChars(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '$' && c != '{' && c != '}')
            out.push_back(c);
    return out;
}

platform::Vector3 Utilities::RandomPointInBounds(const platform::Bounds& box)
{
    auto min = box.Min();
    auto max = box.Max();
    float x = platform::Random::Range(min.x, max.x);
    float y = platform::Random::Range(min.y, max.y);
    float z = platform::Random::Range(min.z, max.z);
    return {x, y, z};
}

} // namespace platform
