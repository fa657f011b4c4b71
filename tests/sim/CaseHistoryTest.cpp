// The case history's lookups of a day's and a date's first record give what a scan from the front
// gives, for the histories the rules make and for any other, before and after every kind of change.
#include "sim/CaseHistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace game;

namespace
{
const KDateTime kStart = KDateTime::FromString("01-03-2020");

// An empty dateOffset leaves the record without a date, which differs from offset 0, the start
// date itself.
CountryCaseInfo Record(int32_t day, std::optional<int32_t> dateOffset, float cases = 0.0f)
{
    CountryCaseInfo r;
    r._id = "AAA";
    r.day = day;
    if (dateOffset)
        r.date = kStart.AddDays(*dateOffset);
    r.totalCaseCount = cases;
    return r;
}

// Days from..to with the matching dates (a day's date is the start plus the day).
std::vector<CountryCaseInfo> Days(int32_t from, int32_t to)
{
    std::vector<CountryCaseInfo> v;
    for (int32_t d = from; d <= to; ++d)
        v.push_back(Record(d, d, static_cast<float>(d)));
    return v;
}

// The reference answer for a day: the lowest index wins when a day occurs twice. The pointer
// points into v, so v must outlive it.
const CountryCaseInfo* ScanDay(const std::vector<CountryCaseInfo>& v, int64_t day)
{
    for (const auto& r : v)
        if (r.day == day)
            return &r;
    return nullptr;
}

// The reference answer for a date, as an index, or -1 when no record has it. Undated records are
// skipped before the date is read.
int64_t ScanDate(const std::vector<CountryCaseInfo>& v, const KDateTime& date)
{
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].date && *v[i].date == date)
            return static_cast<int64_t>(i);
    return -1;
}

// The records used here lie between days -5 and 55, so -20 to 60 also asks for days and dates
// missing on both sides.
void ExpectSameAsScan(const CaseHistory& h, const char* what)
{
    const auto& v = h.Records();
    for (int64_t day = -20; day <= 60; ++day)
    {
        const CountryCaseInfo* scanned = ScanDay(v, day);
        const CountryCaseInfo* found = h.FirstOfDay(day);
        // A mismatch ends this helper at once, so the subtraction below has two real pointers or
        // is not reached.
        ASSERT_EQ(found == nullptr, scanned == nullptr) << what << ", day " << day;
        if (found)
        {
            // Comparing positions rather than contents catches a later record of the same day
            // being returned.
            EXPECT_EQ(found - v.data(), scanned - v.data()) << what << ", day " << day;
        }
        EXPECT_EQ(h.FirstIndexOfDate(kStart.AddDays(static_cast<int32_t>(day))),
                  ScanDate(v, kStart.AddDays(static_cast<int32_t>(day))))
            << what << ", date of day " << day;
    }
    // 2^40 does not fit in 32 bits, and its low 32 bits are 0, so a lookup that narrowed the day
    // would wrongly find day 0.
    EXPECT_EQ(h.FirstOfDay(int64_t{1} << 40), nullptr) << what;
}

TEST(CaseHistoryTest, LookupsGiveTheScansRecord)
{
    struct Case
    {
        const char* what;
        std::vector<CountryCaseInfo> records;
    };
    // Day 4 must stay at index 4 although index 11 holds it too, while the date at offset 11 is
    // found at index 11 without any day 11.
    auto twin = Days(0, 10);
    twin.push_back(Record(4, 11, 500.0f)); // a second record of day 4, with the next date
    // Day 9 lands at index 6, so an index worked out as day minus first day is wrong after the
    // gap.
    auto gap = Days(0, 5);
    for (auto& r : Days(9, 12))
        gap.push_back(r);
    auto undated = Days(0, 6);
    undated[3].date.reset();
    auto backwards = Days(5, 9);
    for (auto& r : Days(0, 4))
        backwards.push_back(r); // earlier days and dates after later ones
    auto sameDate = Days(0, 6);
    sameDate.push_back(Record(7, 6)); // day 7 dated like day 6
    const Case cases[] = {
        {"empty", {}},
        {"from the start record", Days(0, 40)},
        {"begins with the replayed record of a later day", Days(30, 55)},
        {"a country that starts later (negative days first)", Days(-5, 20)},
        {"one record", Days(12, 12)},
        {"a second record of a day", twin},
        {"a gap of days", gap},
        {"a record without a date", undated},
        {"days going back", backwards},
        {"a date twice", sameDate},
    };
    for (const auto& c : cases)
    {
        CaseHistory built(c.records);
        ExpectSameAsScan(built, c.what);
        CaseHistory pushed;
        for (const auto& r : c.records)
        {
            pushed.push_back(r);
            // Looking up after each push means that anything remembered by a lookup has to keep up
            // with the next push.
            ExpectSameAsScan(pushed, c.what);
        }
        EXPECT_EQ(pushed, built) << c.what;
    }
}

TEST(CaseHistoryTest, LookupsFollowEveryChange)
{
    struct Change
    {
        const char* what;
        std::function<void(CaseHistory&)> apply;
    };
    // Each change starts from days 0 to 30, where index and day agree. Replacing index 3 by day
    // 17, for example, leaves no day 3 and moves the first day 17 from index 17 to 3.
    const Change changes[] = {
        {"the last record removed", [](CaseHistory& h) { h.pop_back(); }},
        {"the last record replaced by another day",
         [](CaseHistory& h) { h.Set(h.size() - 1, Record(2, 40)); }},
        {"the last record replaced by the same day",
         [](CaseHistory& h) { h.Set(h.size() - 1, Record(30, 30, 9.0f)); }},
        {"a middle record replaced", [](CaseHistory& h) { h.Set(3, Record(17, 3)); }},
        {"a middle record removed", [](CaseHistory& h) { h.Erase(4); }},
        {"the last record removed by index", [](CaseHistory& h) { h.Erase(h.size() - 1); }},
        {"the first record removed", [](CaseHistory& h) { h.Erase(0); }},
        {"a record after a break", [](CaseHistory& h) { h.push_back(Record(8, 50)); }},
        {"emptied and refilled",
         [](CaseHistory& h)
         {
             h.clear();
             for (const auto& r : Days(30, 33))
                 h.push_back(r);
         }},
    };
    for (const auto& c : changes)
    {
        CaseHistory h(Days(0, 30));
        h.FirstOfDay(55); // an index made before the change must not outlive it
        c.apply(h);
        ExpectSameAsScan(h, c.what);
        // After some changes these days continue the history, after others they leave a gap or
        // repeat days already there, as after the refill with 30 to 33.
        for (const auto& r : Days(31, 33))
        {
            h.push_back(r);
            ExpectSameAsScan(h, c.what);
        }
        h.pop_back();
        ExpectSameAsScan(h, c.what);
    }
}
} // namespace
