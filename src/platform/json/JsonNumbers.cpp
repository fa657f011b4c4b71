#include "platform/json/JsonNumbers.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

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

// Takes "[-]d.ddde[+-]xx" apart into its digits and decimal exponent.
void Split(const char* p, const char* end, char* digits, int& count, int& exponent)
{
    if (*p == '-')
        ++p;
    count = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            digits[count++] = *p;
    ++p; // the 'e'
    bool negativeExponent = p < end && *p == '-';
    ++p; // its sign
    exponent = 0;
    for (; p < end; ++p)
        exponent = exponent * 10 + (*p - '0');
    if (negativeExponent)
        exponent = -exponent;
}

// Whether the decimal digits × 10^(exponent - count + 1) lands on a double halfway between two
// floats (the text is the full scientific form, for numbers too large to compute directly).
bool IsHalfway(const char* digits, int count, int exponent, const char* text, const char* textEnd)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double value = 0;
    int scale = exponent - count + 1;
    if (scale >= 0 && scale <= 22)
    {
        uint64_t whole = 0;
        for (int i = 0; i < count; ++i)
            whole = whole * 10 + static_cast<uint64_t>(digits[i] - '0');
        value = static_cast<double>(whole) * kPowers[scale]; // one rounding: the nearest double
    }
    else
        std::from_chars(text[0] == '-' ? text + 1 : text, textEnd, value);
    return !FloatOfRoundedDouble(value).has_value();
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// value × 10^scale as the nearest double (one rounding: the power is exact up to 10^22).
double Scaled(double value, int scale)
{
    return scale >= 0 ? value * kPowersOfTen[scale] : value / kPowersOfTen[-scale];
}

// 10^-12 … 10^22 as the doubles nearest to them, for the exponent of a value by comparison.
constexpr int kNegativePowers = 12;
constexpr double kPowersOfTenFrom[] = {1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4,
                                       1e-3,  1e-2,  1e-1,  1e0,  1e1,  1e2,  1e3,  1e4,  1e5,
                                       1e6,   1e7,   1e8,   1e9,  1e10, 1e11, 1e12, 1e13, 1e14,
                                       1e15,  1e16,  1e17,  1e18, 1e19, 1e20, 1e21, 1e22};

// x rounded to the nearest whole number, halves away from zero, for 0 <= x < 2^63 (what
// std::llround gives, without the library call): the fraction x - trunc(x) is exact.
uint64_t RoundHalfUp(double x)
{
    auto whole = static_cast<uint64_t>(x);
    return whole + static_cast<uint64_t>(x - static_cast<double>(whole) >= 0.5);
}

// floor(n × log10(2)) for the binary exponents of the floats RoundTripDigits takes (|n| < 1650).
constexpr int FloorLog10OfPow2(int n)
{
    return (n * 78913) >> 18;
}

// Writes the decimal digits of a whole number; returns how many.
int WriteDigits(char* out, uint64_t value)
{
    return static_cast<int>(std::to_chars(out, out + 24, value).ptr - out);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the 7 or 9 digits of a number that has exactly that many: the first digit, then the
// pairs of each half of the rest.
void WriteFixedDigits(char* out, uint32_t value, int count)
{
    const uint32_t split = count == 9 ? 10000u : 1000u; // 10^4 or 10^3: the rest has 8 or 6 digits
    const uint32_t restScale = split * split;
    const uint32_t rest = value % restScale;
    out[0] = static_cast<char>('0' + value / restScale);
    const uint32_t high = rest / split;
    const uint32_t low = rest % split;
    if (count == 9)
    {
        std::memcpy(out + 1, kDigitPairs + 2 * (high / 100), 2);
        std::memcpy(out + 3, kDigitPairs + 2 * (high % 100), 2);
        std::memcpy(out + 5, kDigitPairs + 2 * (low / 100), 2);
        std::memcpy(out + 7, kDigitPairs + 2 * (low % 100), 2);
    }
    else
    {
        out[1] = static_cast<char>('0' + high / 100);
        std::memcpy(out + 2, kDigitPairs + 2 * (high % 100), 2);
        out[4] = static_cast<char>('0' + low / 100);
        std::memcpy(out + 5, kDigitPairs + 2 * (low % 100), 2);
    }
}

// The float's digits the way the format asks for them: 7 significant digits when they read
// back to the same float, else 9. Done in double arithmetic and each candidate checked by
// reading it back exactly (a candidate exactly halfway between two floats counts as failed,
// see IsHalfway); false when neither passes or the float is outside 10^-10 … 10^20, and the
// caller takes the shortest digits from the library instead.
bool RoundTripDigits(float value, char* digits, int& count, int& exponent)
{
    uint32_t bits = std::bit_cast<uint32_t>(value) & 0x7FFFFFFFu;
    const float single = std::bit_cast<float>(bits);
    const double magnitude = static_cast<double>(single);
    if (!(magnitude >= 1e-10 && magnitude < 1e20))
        return false;
    // A whole number below 10^7 has at most seven digits: they are its text.
    if (magnitude < 1e7)
    {
        auto whole = static_cast<uint32_t>(single);
        if (static_cast<float>(whole) == single)
        {
            count = WriteDigits(digits, whole);
            exponent = count - 1;
            while (count > 1 && digits[count - 1] == '0')
                --count;
            return true;
        }
    }
    // The decimal exponent: from the binary one (the value is normal here: magnitude ×
    // 2^-binary lies in [0.5, 1)), which is the right one or one below it.
    const int binary = static_cast<int>(bits >> 23) - 126;
    int decimal = FloorLog10OfPow2(binary - 1);
    if (magnitude >= kPowersOfTenFrom[decimal + 1 + kNegativePowers])
        ++decimal;
    // Whether a candidate reads back to the float is first judged without reading it back: the
    // candidate's distance from the scaled value against half the float's spacing at that scale.
    // mantissa × distance < scaled × 2^-24 is that test without a division; where the two sides
    // come within 2^-20 of each other (the rounding of the products is far below that), or below
    // a power of two (whose lower neighbour is closer), the candidate is read back.
    const double mantissa = 1.0 + static_cast<double>(bits & 0x7FFFFFu) * 0x1p-23;
    const bool evenSpacing = (bits & 0x7FFFFFu) != 0;
    struct Candidate
    {
        double exact;    // the value scaled to `precision` digits before the point
        uint64_t scaled; // rounded
        int exponent;
    };
    // The value rounded to `precision` digits: the scaled value for the exponent, which is
    // corrected when rounding carries into another digit (none when it does not settle).
    auto round = [&](int precision, int e) -> std::optional<Candidate>
    {
        const uint64_t low = precision == 7 ? 1000000u : 100000000u;
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            double exact = Scaled(magnitude, precision - 1 - e);
            uint64_t scaled = RoundHalfUp(exact);
            if (scaled >= low * 10)
                ++e;
            else if (scaled < low)
                --e;
            else
                return Candidate{exact, scaled, e};
        }
        return std::nullopt;
    };
    auto readsBack = [&](const Candidate& c, int precision)
    {
        const double distance = std::fabs(c.exact - static_cast<double>(c.scaled)) * mantissa;
        const double half = c.exact * 0x1p-24;
        if (evenSpacing && distance < half * (1.0 - 0x1p-20))
            return true;
        if (evenSpacing && distance > half * (1.0 + 0x1p-20))
            return false;
        auto read = FloatOfRoundedDouble(Scaled(static_cast<double>(c.scaled), c.exponent - (precision - 1)));
        return read && *read == single;
    };
    auto take = [&](const Candidate& c, int precision)
    {
        WriteFixedDigits(digits, static_cast<uint32_t>(c.scaled), precision);
        count = precision;
        while (count > 1 && digits[count - 1] == '0')
            --count;
        exponent = c.exponent;
        return true;
    };
    // The usual case, without a branch on which precision is taken: both candidates rounded at the
    // exponent found, both judged clearly, the chosen one written as nine digits.
    {
        const double exact7 = Scaled(magnitude, 6 - decimal);
        const double exact9 = Scaled(magnitude, 8 - decimal);
        const uint64_t scaled7 = RoundHalfUp(exact7);
        const uint64_t scaled9 = RoundHalfUp(exact9);
        const double distance7 = std::fabs(exact7 - static_cast<double>(scaled7)) * mantissa;
        const double distance9 = std::fabs(exact9 - static_cast<double>(scaled9)) * mantissa;
        const double half7 = exact7 * 0x1p-24;
        const double half9 = exact9 * 0x1p-24;
        const bool pass7 = distance7 < half7 * (1.0 - 0x1p-20);
        const bool fail7 = distance7 > half7 * (1.0 + 0x1p-20);
        const bool pass9 = distance9 < half9 * (1.0 - 0x1p-20);
        const bool inRange =
            (scaled7 >= 1000000u) & (scaled7 < 10000000u) & (scaled9 >= 100000000u) & (scaled9 < 1000000000u);
        if (evenSpacing & inRange & (pass7 | (fail7 & pass9)))
        {
            const uint64_t chosen = pass7 ? scaled7 * 100 : scaled9;
            WriteFixedDigits(digits, static_cast<uint32_t>(chosen), 9);
            count = 9;
            while (count > 1 && digits[count - 1] == '0')
                --count;
            exponent = decimal;
            return true;
        }
    }
    auto seven = round(7, decimal);
    if (!seven)
        return false;
    if (readsBack(*seven, 7))
        return take(*seven, 7);
    auto nine = round(9, decimal);
    if (!nine || !readsBack(*nine, 9))
        return false;
    return take(*nine, 9);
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
    char digits[24] = {};
    int count = 0;
    int exponent = 0;
    bool fast = false;
    if constexpr (std::is_same_v<T, float>)
        fast = RoundTripDigits(value, digits, count, exponent);
    if (!fast)
    {
        auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
        Split(buf, r.ptr, digits, count, exponent);
        // Floats from 2^24 up are whole numbers spaced 2 or more apart, and their shortest
        // digits can be exactly halfway between two floats (38262710 between 38262708 and
        // 38262712): they read back right, but only through the exact reader. Nine digits are
        // never halfway, so such floats get nine, and every text of ours reads exactly through
        // the tree too.
        if constexpr (std::is_same_v<T, float>)
            if (exponent >= 7 && IsHalfway(digits, count, exponent, buf, r.ptr))
            {
                r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 8);
                Split(buf, r.ptr, digits, count, exponent);
                while (count > 1 && digits[count - 1] == '0')
                    --count;
            }
    }
    char* o = out;
    if (std::signbit(value))
        *o++ = '-';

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

// A JSON number taken apart in one pass: up to 19 significant digits and a decimal exponent.
struct Decimal
{
    uint64_t digits = 0;
    int64_t exponent = 0; // value = digits × 10^exponent (before truncation)
    bool negative = false;
    bool truncated = false; // more than 19 digits: only the first 19 are in digits
    bool integer = true;    // no fraction and no exponent part
};

// Reads the JSON number grammar; false when the text is not exactly one number.
bool Scan(std::string_view text, Decimal& d)
{
    const char* p = text.data();
    const char* end = p + text.size();
    if (p < end && *p == '-')
    {
        d.negative = true;
        ++p;
    }
    if (p >= end)
        return false;
    // Digits are gathered while 19 fit; a longer number is marked truncated and read by the
    // exact slow path (leading zeros of a fraction count too, which only makes that rarer).
    int count = 0;
    if (*p == '0')
        ++p;
    else if (IsDigit(*p))
        for (; p < end && IsDigit(*p); ++p)
            if (count++ < 19)
                d.digits = d.digits * 10 + static_cast<unsigned>(*p - '0');
            else
                ++d.exponent;
    else
        return false;
    if (p < end && *p == '.')
    {
        d.integer = false;
        ++p;
        if (p >= end || !IsDigit(*p))
            return false;
        for (; p < end && IsDigit(*p); ++p)
            if (count++ < 19)
            {
                d.digits = d.digits * 10 + static_cast<unsigned>(*p - '0');
                --d.exponent;
            }
    }
    d.truncated = count > 19;
    if (p < end && (*p == 'e' || *p == 'E'))
    {
        d.integer = false;
        ++p;
        bool negative = false;
        if (p < end && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        if (p >= end || !IsDigit(*p))
            return false;
        int64_t e = 0;
        for (; p < end && IsDigit(*p); ++p)
            if (e < 100000000)
                e = e * 10 + (*p - '0');
        d.exponent += negative ? -e : e;
    }
    return p == end;
}

constexpr float kPow10f[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// The float of a decimal when one float operation gives it correctly rounded: digits that a
// float holds exactly (below 2^24) and a power of ten up to 10^10 (exact in a float).
std::optional<float> ExactFloat(const Decimal& d)
{
    if (d.truncated || d.digits > (uint64_t{1} << 24) || d.exponent < -10 || d.exponent > 10)
        return std::nullopt;
    float value = static_cast<float>(d.digits);
    value = d.exponent < 0 ? value / kPow10f[-d.exponent] : value * kPow10f[d.exponent];
    return d.negative ? -value : value;
}

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The correctly rounded double of a decimal when one multiplication or division gives it
// (digits below 2^53 and a power of ten that doubles hold exactly).
std::optional<double> ExactDouble(const Decimal& d)
{
    if (d.truncated || d.digits > (uint64_t{1} << 53) || d.exponent < -22 || d.exponent > 22)
        return std::nullopt;
    double value = static_cast<double>(d.digits);
    value = d.exponent < 0 ? value / kPow10[-d.exponent] : value * kPow10[d.exponent];
    return d.negative ? -value : value;
}

} // namespace

namespace
{
template <typename T> std::optional<T> ParseSlow(std::string_view text)
{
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
    Decimal d;
    return Scan(text, d);
}

std::optional<float> ParseFloat(std::string_view text)
{
    Decimal d;
    if (!Scan(text, d))
        return std::nullopt;
    if (auto exact = ExactFloat(d))
        return exact;
    if (auto exact = ExactDouble(d))
        if (auto value = FloatOfRoundedDouble(*exact))
            return value;
    return ParseSlow<float>(text);
}

std::optional<double> ParseDouble(std::string_view text)
{
    Decimal d;
    if (!Scan(text, d))
        return std::nullopt;
    if (auto exact = ExactDouble(d))
        return exact;
    return ParseSlow<double>(text);
}

std::optional<int64_t> ParseInt64(std::string_view text)
{
    Decimal d;
    if (!Scan(text, d))
        return std::nullopt;
    if (d.integer)
    {
        // Nineteen digits or fewer fit; the int64 range is checked with the sign.
        if (d.truncated || d.exponent != 0)
            return std::nullopt;
        if (d.negative)
        {
            if (d.digits > uint64_t{1} << 63)
                return std::nullopt;
            return static_cast<int64_t>(0 - d.digits);
        }
        if (d.digits > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return static_cast<int64_t>(d.digits);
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
