#include "platform/core/Utilities.h"

#include "platform/Random.h"
#include "platform/core/NumberFormat.h"

#include <cstdint>

namespace platform
{

std::string Utilities::ToCommaFormatString(int value)
{
    return NumberFormat::Invariant().Integer(value);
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
