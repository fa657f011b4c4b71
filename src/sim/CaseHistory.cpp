/*
 * Keeps the records and firstIndexOfDay, a map from day to position, in step. Appending, dropping
 * the last record or replacing one within its day is cheap; other edits shift positions or change
 * days, so they rebuild the map.
 */
#include "sim/CaseHistory.h"

#include <limits>

namespace game
{

CaseHistory::CaseHistory(std::vector<CountryCaseInfo> records) : records(std::move(records))
{
    Rebuild();
}

std::vector<CountryCaseInfo> CaseHistory::TakeRecords()
{
    firstIndexOfDay.clear();
    return std::move(records);
}

void CaseHistory::reserve(size_t n)
{
    records.reserve(n);
    firstIndexOfDay.reserve(n);
}

void CaseHistory::push_back(CountryCaseInfo record)
{
    // An earlier record of the same day stays the first one.
    firstIndexOfDay.try_emplace(record.day, static_cast<uint32_t>(records.size()));
    records.push_back(std::move(record));
}

void CaseHistory::pop_back()
{
    if (records.empty())
        return;
    auto last = static_cast<uint32_t>(records.size() - 1);
    // With days 4, 5, 5 the map holds index 1 for day 5, so dropping index 2 keeps the entry.
    auto it = firstIndexOfDay.find(records.back().day);
    if (it != firstIndexOfDay.end() && it->second == last)
        firstIndexOfDay.erase(it);
    records.pop_back();
}

void CaseHistory::clear()
{
    records.clear();
    firstIndexOfDay.clear();
}

void CaseHistory::Set(size_t i, CountryCaseInfo record)
{
    bool sameDay = records[i].day == record.day;
    records[i] = std::move(record);
    if (!sameDay)
        Rebuild();
}

void CaseHistory::Erase(size_t i)
{
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
    Rebuild();
}

const CountryCaseInfo* CaseHistory::FirstOfDay(int64_t day) const
{
    // Tested before narrowing, since 4294967301 would otherwise wrap to day 5. The returned
    // pointer refers into the vector and ends with its next change.
    if (day < std::numeric_limits<int32_t>::min() || day > std::numeric_limits<int32_t>::max())
        return nullptr;
    auto it = firstIndexOfDay.find(static_cast<int32_t>(day));
    return it == firstIndexOfDay.end() ? nullptr : &records[it->second];
}

void CaseHistory::Rebuild()
{
    firstIndexOfDay.clear();
    firstIndexOfDay.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        firstIndexOfDay.try_emplace(records[i].day, static_cast<uint32_t>(i));
}

} // namespace game
