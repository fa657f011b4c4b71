// KDateTime: a calendar date at midnight with no zone, the date of every dated record.
#pragma once

#include "platform/Signal.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game
{

// A value: copies are independent and no rule changes one in place (AddDays makes a new one).
// `dateTime` is what the rules use; `date` is the "dd-MM-yyyy" text kept for data-asset storage.
class KDateTime
{
public:
    // The text form of data assets: two-digit day, two-digit month, four-digit year.
    static constexpr std::string_view TIME_FORMAT = "dd-MM-yyyy";

    // The minimum date, 1 January of year 1 (also what text that does not parse gives).
    static constexpr std::chrono::sys_days MinValue()
    {
        return std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1};
    }

    // The minimum date.
    KDateTime() = default;
    // From a date-time; the storage text stays unset.
    explicit KDateTime(std::chrono::sys_days value) : dateTime(value) {}
    // A calendar date (no check; an impossible day such as 31 February rolls into the next month).
    static KDateTime FromYmd(int year, unsigned month, unsigned day);
    // From "dd-MM-yyyy" text: the text becomes the storage text, then the after-load hook runs.
    static KDateTime FromString(std::string_view text);
    // The date of exact "dd-MM-yyyy" text (ASCII digits, no whitespace, a real calendar day of
    // years 1-9999); none otherwise.
    static std::optional<std::chrono::sys_days> TryParse(std::string_view text);
    // The date of the saved game's ISO text ("2020-01-05T00:00:00"; a time of day or a trailing
    // zone is ignored, "2020-01-05" alone is accepted); none when it is not such a text.
    static std::optional<KDateTime> FromIsoString(std::string_view text);

    // "dd-MM-yyyy": 1 January 2020 is "01-01-2020".
    std::string ToString() const;
    // The saved game's form without zone or fraction: "2020-01-05T00:00:00".
    std::string ToIsoString() const;
    // The date-time.
    std::chrono::sys_days DateTime() const { return dateTime; }

    int Year() const;
    unsigned Month() const;
    unsigned Day() const;

    // A new date n days later (earlier for negative n).
    KDateTime AddDays(int32_t n) const { return KDateTime(dateTime + std::chrono::days{n}); }
    // Whole days from `other` to this date (negative when this one is earlier).
    int32_t DaysSince(const KDateTime& other) const
    {
        return static_cast<int32_t>((dateTime - other.dateTime).count());
    }

    // Storage hooks: before writing, the text is set from the date; after reading, the date is
    // parsed from the text (text that does not parse gives the minimum date, silently).
    void OnBeforeSerialize();
    void OnAfterDeserialize();
    // The storage text ("" until set by FromString or OnBeforeSerialize).
    const std::string& StorageText() const { return date; }

    // Equal when the text forms are equal, that is the same calendar day.
    friend bool operator==(const KDateTime& a, const KDateTime& b) { return a.dateTime == b.dateTime; }
    friend auto operator<=>(const KDateTime& a, const KDateTime& b) { return a.dateTime <=> b.dateTime; }

    std::chrono::sys_days dateTime = MinValue();

private:
    std::string date;
};

// A signal carrying one date (the player info system's date change).
using KDateTimeEvent = platform::Signal<const KDateTime&>;

} // namespace game
