/*
 * Writes numbers with a language's group, decimal and percent marks, and replaces the number
 * tokens inside longer texts. Whole numbers are grouped directly. Decimals and percents are first
 * written as a token and then read back by FormatBody, the same parser FormatTokens uses, so a
 * figure looks the same whether it is formatted alone or inside a text. The current format is one
 * process-wide value behind CurrentSlot, which equals the invariant format until SetCurrent
 * replaces it.
 */
#include "platform/core/NumberFormat.h"

#include "platform/core/Utilities.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace platform
{
namespace
{
NumberFormat& CurrentSlot()
{
    static NumberFormat current;
    return current;
}

// Expects bare digits, since every character counts towards the groups. For "18900" lead is 2, so
// the one mark goes before index 2: "18,900".
std::string Grouped(std::string_view digits, const NumberFormat& f)
{
    // A groupFrom of zero or less acts as 1. With 5, the four digits of "1890" come back
    // ungrouped.
    if (static_cast<int>(digits.size()) < std::max(1, f.groupFrom))
        return std::string(digits);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * f.group.size());
    size_t lead = digits.size() % 3;
    for (size_t i = 0; i < digits.size(); ++i)
    {
        // Adding 3 before subtracting lead keeps the unsigned arithmetic from wrapping: in "18900"
        // index 1 would otherwise give a huge value divisible by 3, and a false mark.
        if (i != 0 && (i + 3 - lead) % 3 == 0)
            out += f.group;
        out.push_back(digits[i]);
    }
    return out;
}

std::string Magnitude(int64_t value)
{
    // Work on the magnitude as unsigned so that INT64_MIN has one.
    uint64_t m = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return std::to_string(m);
}

// Formats one token's body ("#1890", "#+25", "%12", "%+12", "#2.50"); false when it is not a number.
bool FormatBody(std::string_view body, const NumberFormat& f, std::string& out)
{
    // The length check guarantees at least one character after the kind mark, which number.front()
    // below needs.
    if (body.size() < 2 || (body[0] != '#' && body[0] != '%'))
        return false;
    const bool percent = body[0] == '%';
    std::string_view number = body.substr(1);
    bool sign = false;
    if (number.front() == '+')
    {
        sign = true;
        number.remove_prefix(1);
    }
    bool negative = !number.empty() && number.front() == '-';
    if (negative)
        number.remove_prefix(1);
    size_t point = number.find('.');
    std::string_view whole = number.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    auto digitsOnly = [](std::string_view s)
    { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; };
    // Both sides of a point need digits, so "5.", ".5" and a lone sign are refused.
    if (!digitsOnly(whole) || (point != std::string_view::npos && !digitsOnly(fraction)))
        return false;
    // A figure made only of zeros loses its sign: "#-0.00" shows as "0.00".
    bool zero = whole.find_first_not_of('0') == std::string_view::npos &&
                fraction.find_first_not_of('0') == std::string_view::npos;
    std::string text = Grouped(whole, f);
    if (!fraction.empty())
        text += f.decimal + std::string(fraction);
    if (percent)
    {
        // Works on a copy because replace edits in place. A pattern without "{}" is put after the
        // number.
        std::string pattern = f.percent;
        size_t at = pattern.find("{}");
        text = at == std::string::npos ? text + pattern : pattern.replace(at, 2, text);
    }
    // The sign goes before the whole figure, a percent sign that leads included ("-%33").
    if (negative && !zero)
        text = Utilities::Prefixed("-", text);
    else if (sign && !zero)
        text = Utilities::Prefixed("+", text);
    // Written only on success, so a refused body leaves the caller's string untouched.
    out = std::move(text);
    return true;
}
} // namespace

const NumberFormat& NumberFormat::Invariant()
{
    static const NumberFormat invariant;
    return invariant;
}

const NumberFormat& NumberFormat::Current()
{
    return CurrentSlot();
}

void NumberFormat::SetCurrent(NumberFormat format)
{
    // Assigns in place, so references obtained earlier from Current() see the new format too.
    CurrentSlot() = std::move(format);
}

std::string NumberFormat::Integer(int64_t value) const
{
    std::string text = Grouped(Magnitude(value), *this);
    return value < 0 ? Utilities::Prefixed("-", text) : text;
}

std::string NumberFormat::SignedInteger(int64_t value) const
{
    return value > 0 ? Utilities::Prefixed("+", Integer(value)) : Integer(value);
}

std::string NumberFormat::Decimal(double value, int decimals) const
{
    std::string out;
    std::string token = DecimalToken(value, decimals);
    // Strips "${" and "}": the 7 characters of "${#2.5}" leave the 4 of "#2.5". NaN and infinity
    // give a body without digits, so the result is an empty string.
    FormatBody(std::string_view(token).substr(2, token.size() - 3), *this, out);
    return out;
}

std::string NumberFormat::Percent(int64_t percent, bool sign) const
{
    std::string out;
    std::string token = PercentToken(percent, sign);
    FormatBody(std::string_view(token).substr(2, token.size() - 3), *this, out);
    return out;
}

std::string NumberFormat::FormatTokens(std::string_view text) const
{
    std::string out;
    size_t from = 0;
    while (true)
    {
        size_t at = text.find("${", from);
        if (at == std::string_view::npos)
            break;
        // Tokens do not nest: the first "}" closes. An unclosed "${" ends the loop and the rest is
        // copied as it stands.
        size_t close = text.find('}', at + 2);
        if (close == std::string_view::npos)
            break;
        std::string formatted;
        if (FormatBody(text.substr(at + 2, close - at - 2), *this, formatted))
        {
            out.append(text.substr(from, at - from));
            out += formatted;
        }
        else
            out.append(text.substr(from, close + 1 - from));
        // Continues after the token in the source text, so formatted output is never scanned
        // again.
        from = close + 1;
    }
    out.append(text.substr(from));
    return out;
}

std::string NumberToken(int64_t value)
{
    return "${#" + std::to_string(value) + "}";
}

std::string SignedNumberToken(int64_t value)
{
    return value > 0 ? "${#+" + std::to_string(value) + "}" : NumberToken(value);
}

std::string PercentToken(int64_t percent, bool sign)
{
    return std::string("${%") + (sign && percent > 0 ? "+" : "") + std::to_string(percent) + "}";
}

std::string DecimalToken(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 9);
    double scale = std::pow(10.0, decimals);
    // Rounding comes before formatting, so 2.5 with 0 decimals gives "${#3}".
    double rounded = std::round(value * scale) / scale; // half away from zero
    if (rounded == 0)
        rounded = 0; // no "-0"
    return "${#" + fmt::format("{:.{}f}", rounded, decimals) + "}";
}

bool IsNumberTokenKey(std::string_view key)
{
    // Runs the full parse, so "#abc" is not a number key despite its "#".
    std::string ignored;
    return FormatBody(key, NumberFormat::Invariant(), ignored);
}

} // namespace platform
