/*
 * Converts numbers to and from text, strips token marks from keys and draws random points in a
 * box. The comma forms use the invariant NumberFormat whatever language is shown, while
 * NumberFormat in turn uses Prefixed to add its signs. ToGeneralString rounds once to seven digits
 * and then lays those digits out by hand, and ParseGeneralString reads such text back. These
 * functions keep no state of their own.
 */
#include "platform/core/Utilities.h"

#include "platform/Random.h"
#include "platform/core/NumberFormat.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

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

// The result is a new string, so a caller may assign it to the very string that text views, as
// FormatBody does.
std::string Utilities::Prefixed(std::string_view prefix, std::string_view text)
{
    std::string out;
    out.reserve(prefix.size() + text.size());
    out.append(prefix);
    out.append(text);
    return out;
}

std::string Utilities::ToGeneralString(float value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0.0f)
        return std::signbit(value) ? "-0" : "0";
    // Seven significant digits, rounded once: "d.dddddde±XX".
    char buf[32];
    // Precision 6 means one digit before the point and six after. The longest result, such as
    // "-1.234568e+07", fits the buffer easily, so ec needs no check.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
    std::string_view sci(buf, static_cast<size_t>(end - buf));
    size_t e = sci.find('e');
    std::string_view mantissa = sci.substr(0, e);
    int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    bool negative = mantissa.front() == '-';
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    // Keeps at least one digit: 1200 is "1.200000e+03" here and leaves "12" with exponent 3.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // Built by appending: GCC 12 reports a false overlap (-Wrestrict) in `"literal" + std::string`.
    std::string out = negative ? "-" : "";
    // Tests the exponent after rounding, so a value that rounds up to 1.000000e-04 is still
    // written as "0.0001".
    if (exponent >= 7 || exponent < -4)
    {
        out += digits[0];
        if (digits.size() > 1)
            out.append(".").append(digits, 1);
        char exp[16];
        // Pads the exponent to two digits: "E+07", "E-05".
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out.append(exp);
    }
    // For 0.00012 the digits are "12" and the exponent is -4, so three zeros follow the point.
    if (exponent < 0)
        return out.append("0.").append(static_cast<size_t>(-exponent - 1), '0').append(digits);
    size_t whole = static_cast<size_t>(exponent) + 1;
    // Restores the zeros dropped above: "12" with four whole digits becomes "1200".
    if (digits.size() <= whole)
        return out.append(digits).append(whole - digits.size(), '0');
    // For 12.5 the digits "125" split after two, giving "12" and "5".
    return out.append(digits, 0, whole).append(".").append(digits, whole);
}

std::optional<float> Utilities::ParseGeneralString(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    auto lower = [](std::string_view s)
    {
        std::string out(s);
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    std::string word = lower(text);
    if (word == "nan")
        return std::numeric_limits<float>::quiet_NaN();
    if (word == "infinity" || word == "+infinity")
        return std::numeric_limits<float>::infinity();
    if (word == "-infinity")
        return -std::numeric_limits<float>::infinity();
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a minus but no leading plus, so the plus is skipped here.
    if (*first == '+')
        ++first;
    // Only decimal digits, a point and an exponent: from_chars would also take "inf" and "nan(...)".
    for (const char* p = first; p != last; ++p)
        if (!(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'e' || *p == 'E' ||
              *p == '-' || *p == '+'))
            return std::nullopt;
    float value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // Stopping before the end means trailing characters, as in "1.5-2", and refuses the text. Out
    // of range passes, because the text is still one well-formed number.
    if (ptr != last || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return std::nullopt;
    if (ec == std::errc::result_out_of_range)
    {
        // Beyond the float range: an infinity (or zero for a tiny number), as a reader of the
        // general form gives.
        double d = std::strtod(std::string(first, last).c_str(), nullptr);
        return static_cast<float>(d);
    }
    return value;
}

// Drops these characters wherever they stand: "${name}" becomes "name".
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
    // Each call takes three draws in the order x, y, z; another order would change the points a
    // given random sequence yields.
    float x = platform::Random::Range(min.x, max.x);
    float y = platform::Random::Range(min.y, max.y);
    float z = platform::Random::Range(min.z, max.z);
    return {x, y, z};
}

} // namespace platform
