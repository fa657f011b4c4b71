// NumberFormat: how one language writes numbers (group and decimal marks, percent pattern), the
// number tokens a text carries until it is shown ("${#1890}", "${#+25}", "${%12}", "${#2.5}"), and
// the format of the language on screen. Data files, saves and logs keep the invariant format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform
{

struct NumberFormat
{
    std::string group = ",";   // between groups of three digits
    std::string decimal = "."; // before the fraction
    // Digits a number needs before it is grouped at all: 4 groups "1,890", 5 leaves "1890" and
    // groups "18.900" (Spanish).
    int groupFrom = 4;
    // The percent text, "{}" standing for the number: "{}%", "{} %" or "%{}".
    std::string percent = "{}%";

    bool operator==(const NumberFormat&) const = default;

    // Comma groups, a point before the fraction, "{}%".
    static const NumberFormat& Invariant();
    // The format of the language shown (the invariant one until the language system sets another).
    static const NumberFormat& Current();
    static void SetCurrent(NumberFormat format);

    // 1890 → "1.890"; negatives carry "-".
    std::string Integer(int64_t value) const;
    // "+" before positives: 25 → "+25", 0 → "0", -3 → "-3".
    std::string SignedInteger(int64_t value) const;
    // A number with a fixed count of decimals, rounded half away from zero: (2.5, 1) → "2,5".
    std::string Decimal(double value, int decimals) const;
    // A whole percent: 12 → "12 %"; with sign, "+12 %".
    std::string Percent(int64_t percent, bool sign = false) const;

    // Replaces every number token in a text by its formatted form; other text stays as it is.
    std::string FormatTokens(std::string_view text) const;
};

// Number tokens: a figure kept in a text template in the invariant form, formatted when shown.
std::string NumberToken(int64_t value);
std::string SignedNumberToken(int64_t value);
std::string PercentToken(int64_t percent, bool sign = false);
std::string DecimalToken(double value, int decimals);
// Whether a ${...} key is a number token's ("#…" or "%…").
bool IsNumberTokenKey(std::string_view key);

} // namespace platform
