#include "sim/CaseHistory.h"

#include <algorithm>
#include <limits>

namespace game
{
namespace
{
bool NextDay(const CountryCaseInfo& before, const CountryCaseInfo& record)
{
    return before.day != std::numeric_limits<int32_t>::max() && record.day == before.day + 1;
}

bool NextDate(const CountryCaseInfo& before, const CountryCaseInfo& record)
{
    return before.date && record.date && *record.date == before.date->AddDays(1);
}
} // namespace

CaseHistory::CaseHistory(std::vector<CountryCaseInfo> list) : records(std::move(list))
{
    Recount();
}

std::vector<CountryCaseInfo> CaseHistory::TakeRecords()
{
    std::vector<CountryCaseInfo> out = std::move(records);
    records.clear();
    Recount();
    return out;
}

void CaseHistory::push_back(CountryCaseInfo record)
{
    size_t n = records.size();
    if (dayRun == n && (n == 0 || NextDay(records.back(), record)))
        ++dayRun;
    if (dateRun == n && (n == 0 ? record.date.has_value() : NextDate(records.back(), record)))
        ++dateRun;
    records.push_back(std::move(record));
    // A record past the run may be the first of a day the index has not seen.
    if (indexed)
        firstIndexOfDay.try_emplace(records.back().day, static_cast<uint32_t>(n));
}

void CaseHistory::pop_back()
{
    if (records.empty())
        return;
    records.pop_back();
    size_t n = records.size();
    dayRun = std::min(dayRun, n);
    dateRun = std::min(dateRun, n);
    firstIndexOfDay.clear();
    indexed = false;
}

void CaseHistory::clear()
{
    records.clear();
    Recount();
}

void CaseHistory::Set(size_t i, CountryCaseInfo record)
{
    // The last record (the one the backend changes) is replaced without a recount.
    if (i + 1 == records.size())
    {
        pop_back();
        push_back(std::move(record));
        return;
    }
    records[i] = std::move(record);
    Recount();
}

void CaseHistory::Erase(size_t i)
{
    if (i + 1 == records.size())
    {
        pop_back();
        return;
    }
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
    Recount();
}

void CaseHistory::Recount()
{
    dayRun = records.empty() ? 0 : 1;
    while (dayRun < records.size() && NextDay(records[dayRun - 1], records[dayRun]))
        ++dayRun;
    dateRun = records.empty() || !records.front().date ? 0 : 1;
    while (dateRun > 0 && dateRun < records.size() && NextDate(records[dateRun - 1], records[dateRun]))
        ++dateRun;
    firstIndexOfDay.clear();
    indexed = false;
}

const CountryCaseInfo* CaseHistory::FirstOfDay(int64_t day) const
{
    if (records.empty() || day < std::numeric_limits<int32_t>::min() ||
        day > std::numeric_limits<int32_t>::max())
        return nullptr;
    // Within the run the days rise one by one, so none before it is the same day.
    int64_t offset = day - records.front().day;
    if (offset >= 0 && static_cast<uint64_t>(offset) < dayRun)
        return &records[static_cast<size_t>(offset)];
    if (dayRun == records.size())
        return nullptr;
    if (!indexed)
    {
        for (size_t i = 0; i < records.size(); ++i)
            firstIndexOfDay.try_emplace(records[i].day, static_cast<uint32_t>(i));
        indexed = true;
    }
    auto it = firstIndexOfDay.find(static_cast<int32_t>(day));
    return it == firstIndexOfDay.end() ? nullptr : &records[it->second];
}

int64_t CaseHistory::FirstIndexOfDate(const KDateTime& date) const
{
    size_t from = 0;
    if (dateRun > 0)
    {
        // Within the run the dates rise one day at a time, so none before it is the same date.
        int64_t offset = date.DaysSince(*records.front().date);
        if (offset >= 0 && static_cast<uint64_t>(offset) < dateRun)
            return offset;
        from = dateRun;
    }
    // Past the run (none in a history the rules make).
    for (size_t i = from; i < records.size(); ++i)
        if (records[i].date && *records[i].date == date)
            return static_cast<int64_t>(i);
    return -1;
}

} // namespace game
