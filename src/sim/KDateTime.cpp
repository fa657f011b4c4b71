/*
 * Converts dates to text and back, day first for data assets and year first for saved games. Both
 * parsers check the separators, read fixed positions with Digits and let MakeDate refuse
 * impossible days, while FromYmd skips that check. Two hooks keep the storage text and the date in
 * step: one has to run before the text is written and the other after it is read.
 */
#include "sim/KDateTime.h"

#include <fmt/format.h>

namespace game
{
namespace
{
// The value of `count` ASCII digits at `pos`; -1 when any is not a digit.
int Digits(std::string_view text, size_t pos, size_t count)
{
    // Nothing here tests bounds, so the caller must first make sure that the text reaches pos +
    // count.
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i)
    {
        char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<std::chrono::sys_days> MakeDate(int year, int month, int day)
{
    if (year < 1 || month < 1 || day < 1)
        return std::nullopt;
    std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                    std::chrono::day{static_cast<unsigned>(day)}};
    // ok() knows month lengths and leap years: 29 February passes for 2020 and fails for 2021.
    if (!ymd.ok())
        return std::nullopt;
    return std::chrono::sys_days{ymd};
}
} // namespace

KDateTime KDateTime::FromYmd(int year, unsigned month, unsigned day)
{
    std::chrono::year_month_day first{std::chrono::year{year}, std::chrono::month{month},
                                      std::chrono::day{1}};
    // Counting on from the first of the month is what makes extra days roll over: 31 February 2021
    // is 1 February plus 30 days, so 3 March.
    return KDateTime(std::chrono::sys_days{first} + std::chrono::days{static_cast<int>(day) - 1});
}

KDateTime KDateTime::FromString(std::string_view text)
{
    KDateTime result;
    result.date = std::string(text);
    result.OnAfterDeserialize();
    return result;
}

std::optional<std::chrono::sys_days> KDateTime::TryParse(std::string_view text)
{
    if (text.size() != 10 || text[2] != '-' || text[5] != '-')
        return std::nullopt;
    int day = Digits(text, 0, 2);
    int month = Digits(text, 3, 2);
    int year = Digits(text, 6, 4);
    if (day < 0 || month < 0 || year < 0)
        return std::nullopt;
    return MakeDate(year, month, day);
}

std::optional<KDateTime> KDateTime::FromIsoString(std::string_view text)
{
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    // After the tenth character only a separator is checked; whatever follows it is ignored.
    if (text.size() > 10 && text[10] != 'T' && text[10] != ' ')
        return std::nullopt;
    int year = Digits(text, 0, 4);
    int month = Digits(text, 5, 2);
    int day = Digits(text, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return std::nullopt;
    auto value = MakeDate(year, month, day);
    if (!value)
        return std::nullopt;
    return KDateTime(*value);
}

std::string KDateTime::ToString() const
{
    return fmt::format("{:02}-{:02}-{:04}", Day(), Month(), Year());
}

std::string KDateTime::ToIsoString() const
{
    return fmt::format("{:04}-{:02}-{:02}T00:00:00", Year(), Month(), Day());
}

int KDateTime::Year() const
{
    return static_cast<int>(std::chrono::year_month_day{dateTime}.year());
}

unsigned KDateTime::Month() const
{
    return static_cast<unsigned>(std::chrono::year_month_day{dateTime}.month());
}

unsigned KDateTime::Day() const
{
    return static_cast<unsigned>(std::chrono::year_month_day{dateTime}.day());
}

void KDateTime::OnBeforeSerialize()
{
    date = ToString();
}

void KDateTime::OnAfterDeserialize()
{
    // The load cannot fail: bad text is told apart from a real date only by the minimum value.
    dateTime = TryParse(date).value_or(MinValue());
}

} // namespace game
