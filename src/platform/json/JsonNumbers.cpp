#include "platform/json/JsonNumbers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace platform::json
{
namespace
{
char* WriteText(char* out, const char* text)
{
    size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    return out + n;
}

// Lays out the shortest round-trip digits of a value like .NET's "R" format: the digits of the
// short precision when they suffice, else the long one; an exponent from 10^precision up and
// below 10^-4; ".0" after whole values in fixed notation.
template <typename T> char* FormatShortest(char* out, T value, int shortDigits, int longDigits)
{
    if (std::isnan(value))
        return WriteText(out, "NaN");
    if (std::isinf(value))
        return WriteText(out, value > 0 ? "Infinity" : "-Infinity");

    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const char* p = buf;
    const char* end = r.ptr;
    char* o = out;
    if (*p == '-')
    {
        *o++ = '-';
        ++p;
    }
    char digits[24];
    int count = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            digits[count++] = *p;
    ++p; // the 'e'
    bool negativeExponent = p < end && *p == '-';
    ++p; // its sign
    int exponent = 0;
    for (; p < end; ++p)
        exponent = exponent * 10 + (*p - '0');
    if (negativeExponent)
        exponent = -exponent;

    int precision = count <= shortDigits ? shortDigits : longDigits;
    if (exponent >= precision || exponent < -4)
    {
        *o++ = digits[0];
        if (count > 1)
        {
            *o++ = '.';
            std::memcpy(o, digits + 1, static_cast<size_t>(count - 1));
            o += count - 1;
        }
        *o++ = 'E';
        *o++ = exponent < 0 ? '-' : '+';
        int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude >= 100)
        {
            *o++ = static_cast<char>('0' + magnitude / 100);
            magnitude %= 100;
        }
        *o++ = static_cast<char>('0' + magnitude / 10);
        *o++ = static_cast<char>('0' + magnitude % 10);
    }
    else if (exponent >= 0)
    {
        int whole = exponent + 1;
        for (int i = 0; i < whole; ++i)
            *o++ = i < count ? digits[i] : '0';
        *o++ = '.';
        if (count > whole)
        {
            std::memcpy(o, digits + whole, static_cast<size_t>(count - whole));
            o += count - whole;
        }
        else
            *o++ = '0';
    }
    else
    {
        *o++ = '0';
        *o++ = '.';
        for (int i = 0; i < -exponent - 1; ++i)
            *o++ = '0';
        std::memcpy(o, digits, static_cast<size_t>(count));
        o += count;
    }
    return o;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether a number of valid grammar lies beyond the type's range upwards (true) or below it
// (false), judged by its decimal magnitude.
bool IsHugeMagnitude(std::string_view text)
{
    size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    long long magnitude = 0;
    bool seenNonZero = false;
    for (; i < text.size() && IsDigit(text[i]); ++i)
    {
        if (text[i] != '0')
            seenNonZero = true;
        if (seenNonZero)
            ++magnitude;
    }
    if (i < text.size() && text[i] == '.')
    {
        for (++i; i < text.size() && IsDigit(text[i]); ++i)
        {
            if (seenNonZero)
                continue;
            if (text[i] != '0')
                seenNonZero = true;
            else
                --magnitude;
        }
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        bool negative = false;
        if (text[i] == '+' || text[i] == '-')
            negative = text[i++] == '-';
        for (; i < text.size(); ++i)
            if (exponent < 1000000000)
                exponent = exponent * 10 + (text[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    return magnitude + exponent > 0;
}

template <typename T> std::optional<T> ParseReal(std::string_view text)
{
    if (!IsJsonNumber(text))
        return std::nullopt;
    T value{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (r.ec == std::errc() && r.ptr == text.data() + text.size())
        return value;
    if (r.ec != std::errc::result_out_of_range)
        return std::nullopt;
    bool negative = text.front() == '-';
    if (IsHugeMagnitude(text))
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return negative ? -T(0) : T(0);
}
} // namespace

char* FormatFloat(char* out, float value)
{
    return FormatShortest(out, value, 7, 9);
}

char* FormatDouble(char* out, double value)
{
    return FormatShortest(out, value, 15, 17);
}

char* FormatInt(char* out, int64_t value)
{
    return std::to_chars(out, out + 24, value).ptr;
}

bool IsJsonNumber(std::string_view text)
{
    size_t i = 0;
    size_t n = text.size();
    if (i < n && text[i] == '-')
        ++i;
    if (i >= n)
        return false;
    if (text[i] == '0')
        ++i;
    else if (IsDigit(text[i]))
        while (i < n && IsDigit(text[i]))
            ++i;
    else
        return false;
    if (i < n && text[i] == '.')
    {
        ++i;
        if (i >= n || !IsDigit(text[i]))
            return false;
        while (i < n && IsDigit(text[i]))
            ++i;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (i >= n || !IsDigit(text[i]))
            return false;
        while (i < n && IsDigit(text[i]))
            ++i;
    }
    return i == n;
}

std::optional<float> ParseFloat(std::string_view text)
{
    return ParseReal<float>(text);
}

std::optional<double> ParseDouble(std::string_view text)
{
    return ParseReal<double>(text);
}

std::optional<int64_t> ParseInt64(std::string_view text)
{
    if (!IsJsonNumber(text))
        return std::nullopt;
    if (text.find_first_of(".eE") == std::string_view::npos)
    {
        int64_t value = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size())
            return std::nullopt;
        return value;
    }
    auto real = ParseDouble(text);
    // 2^63 is the first double beyond the range; every double below it converts exactly.
    if (!real || !std::isfinite(*real) || std::trunc(*real) != *real || *real >= 9223372036854775808.0 ||
        *real < -9223372036854775808.0)
        return std::nullopt;
    return static_cast<int64_t>(*real);
}

std::optional<int32_t> ParseInt32(std::string_view text)
{
    auto value = ParseInt64(text);
    if (!value || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

} // namespace platform::json
