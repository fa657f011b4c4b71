// KDateTime: exact "dd-MM-yyyy" parsing, text and ISO forms, day arithmetic, equality, storage hooks.
#include "sim/KDateTime.h"

#include <gtest/gtest.h>

using namespace game;

TEST(SimKDateTime, ParsesExactTextOnly)
{
    struct Case
    {
        const char* text;
        bool parses;
        int year;
        unsigned month, day;
    };
    // The pattern needs two-digit day and month, dashes, four-digit year and nothing around them,
    // and the date must exist: 29-02 passes in the leap year 2020 and fails in 2021.
    const Case cases[] = {
        {"05-01-2020", true, 2020, 1, 5}, {"29-02-2020", true, 2020, 2, 29},
        {"31-12-0001", true, 1, 12, 31},  {"01-01-9999", true, 9999, 1, 1},
        {"29-02-2021", false, 0, 0, 0},   {"31-04-2020", false, 0, 0, 0},
        {"00-01-2020", false, 0, 0, 0},   {"01-13-2020", false, 0, 0, 0},
        {"01-01-0000", false, 0, 0, 0},   {"5-01-2020", false, 0, 0, 0},
        {"05-1-2020", false, 0, 0, 0},    {" 05-01-2020", false, 0, 0, 0},
        {"05-01-2020 ", false, 0, 0, 0},  {"05/01/2020", false, 0, 0, 0},
        {"2020-01-05", false, 0, 0, 0},   {"", false, 0, 0, 0},
        {"+5-01-2020", false, 0, 0, 0},   {"05-01-20x0", false, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        auto d = KDateTime::FromString(c.text);
        // The given text is kept even when it does not parse, so a bad value is not lost.
        EXPECT_EQ(d.StorageText(), c.text);
        if (c.parses)
        {
            EXPECT_EQ(d.Year(), c.year) << c.text;
            EXPECT_EQ(d.Month(), c.month) << c.text;
            EXPECT_EQ(d.Day(), c.day) << c.text;
            EXPECT_EQ(d.ToString(), c.text);
        }
        else
        {
            // A failed parse gives no error but the minimum date, so callers cannot tell it from a
            // real 01-01-0001 by the date alone.
            EXPECT_EQ(d.dateTime, KDateTime::MinValue()) << c.text;
            EXPECT_EQ(d.ToString(), "01-01-0001") << c.text;
        }
    }
}

TEST(SimKDateTime, AddsDaysAcrossMonthAndYearEnds)
{
    struct Case
    {
        const char* from;
        int32_t days;
        const char* to;
    };
    // February 2020 has 29 days, so 31-01 plus 30 is 01-03. The leap year takes 366 of the 730
    // days, and the other 364 end on 31-12-2021.
    const Case cases[] = {
        {"31-12-2020", 1, "01-01-2021"},   {"01-01-2021", -1, "31-12-2020"},
        {"28-02-2020", 1, "29-02-2020"},   {"28-02-2021", 1, "01-03-2021"},
        {"31-01-2020", 30, "01-03-2020"},  {"01-03-2020", -1, "29-02-2020"},
        {"01-01-2020", 366, "01-01-2021"}, {"01-01-2020", 730, "31-12-2021"},
        {"15-06-2020", 0, "15-06-2020"},
    };
    for (const auto& c : cases)
    {
        auto from = KDateTime::FromString(c.from);
        auto to = from.AddDays(c.days);
        EXPECT_EQ(to.ToString(), c.to) << c.from << " + " << c.days;
        // DaysSince must undo AddDays, sign included.
        EXPECT_EQ(to.DaysSince(from), c.days);
        EXPECT_EQ(from.ToString(), c.from); // the original is unchanged
    }
}

TEST(SimKDateTime, EqualityIsByCalendarDay)
{
    auto a = KDateTime::FromString("05-01-2020");
    auto b = KDateTime::FromYmd(2020, 1, 5);
    EXPECT_EQ(a, b); // one carries a storage text, the other does not
    EXPECT_NE(a, b.AddDays(1));
    EXPECT_LT(a, b.AddDays(1));
    // Both sides hold the minimum date, and the differing storage texts do not count.
    EXPECT_EQ(KDateTime{}, KDateTime::FromString("garbage"));
}

TEST(SimKDateTime, IsoTextForTheSavedGame)
{
    auto d = KDateTime::FromYmd(2020, 1, 5);
    EXPECT_EQ(d.ToIsoString(), "2020-01-05T00:00:00");
    EXPECT_EQ(KDateTime::FromIsoString("2020-01-05T00:00:00"), d);
    EXPECT_EQ(KDateTime::FromIsoString("2020-01-05"), d);
    EXPECT_EQ(KDateTime::FromIsoString("2020-01-05T00:00:00Z"), d);
    // Unlike FromString, the ISO parser returns an empty optional on bad input instead of the
    // minimum date.
    EXPECT_FALSE(KDateTime::FromIsoString("2020-02-30T00:00:00"));
    EXPECT_FALSE(KDateTime::FromIsoString("05-01-2020"));
    EXPECT_FALSE(KDateTime::FromIsoString("2020-01-05X"));
    EXPECT_EQ(KDateTime{}.ToIsoString(), "0001-01-01T00:00:00");
}

TEST(SimKDateTime, StorageHooksRoundTrip)
{
    auto d = KDateTime::FromYmd(2021, 12, 31);
    // A date built from numbers has no storage text until OnBeforeSerialize writes it.
    EXPECT_EQ(d.StorageText(), "");
    d.OnBeforeSerialize();
    EXPECT_EQ(d.StorageText(), "31-12-2021");
    auto copy = d;
    // The date is wiped while the text stays, so equality afterwards proves that
    // OnAfterDeserialize rebuilt the date from the text.
    copy.dateTime = KDateTime::MinValue();
    copy.OnAfterDeserialize();
    EXPECT_EQ(copy, d);
}
