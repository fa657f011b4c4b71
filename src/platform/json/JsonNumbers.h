// Number text of the JSON writer and reader: shortest round-trip floats in the .NET "R" style
// (1000.0, 1E+07, 1.5E-06) and a reader that accepts any JSON number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace platform::json
{

// Longest text FormatFloat / FormatDouble write.
constexpr size_t kMaxFloatChars = 32;
constexpr size_t kMaxDoubleChars = 40;

// Writes the shortest digits that read back to the same float: fixed notation with a trailing
// ".0" for whole values, an exponent ("1E+07", "1E-06") when the value is at least 10^7 (10^9
// when nine digits are needed) or below 10^-4. NaN and infinities are written as NaN, Infinity
// and -Infinity (the caller quotes them). Returns the end of the text; out needs kMaxFloatChars.
char* FormatFloat(char* out, float value);
// The same for doubles (switching to an exponent at 10^15, or 10^17 with 17 digits).
char* FormatDouble(char* out, double value);
// Writes an integer.
char* FormatInt(char* out, int64_t value);

// Whether the text is one number of the JSON grammar (no surrounding spaces).
bool IsJsonNumber(std::string_view text);
// Reads a JSON number (integer, fraction or exponent form) as the nearest float; numbers beyond
// the float range give an infinity, those below it zero. None when the text is not a JSON number.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// Reads an integral JSON number within the range of the type ("12", "-3", also "12.0" and
// "1.2E+01"); none for a fraction, a value out of range or text that is not a number.
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<int32_t> ParseInt32(std::string_view text);

// The float nearest to a number, given the double nearest to it: the double's float when
// rounding twice cannot differ from rounding once, none otherwise. Rounding is monotonic, so a
// number below a point halfway between two floats (which doubles hold exactly) gives a double
// at or below it: only a double exactly halfway (or outside the normal float range) is unsure.
inline std::optional<float> FloatOfRoundedDouble(double value)
{
    double magnitude = value < 0 ? -value : value;
    if (magnitude == 0.0)
        return static_cast<float>(value);
    if (!(magnitude >= 1.1754943508222875e-38 && magnitude <= 3.4028234663852886e+38))
        return std::nullopt;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // A double has 29 more fraction bits than a float; halfway is 1 followed by 28 zeros.
    if ((bits & ((uint64_t{1} << 29) - 1)) == (uint64_t{1} << 28))
        return std::nullopt;
    return static_cast<float>(value);
}

} // namespace platform::json
