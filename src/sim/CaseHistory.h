// CaseHistory: a country's case records, oldest first, with a lookup of the first record of a day and
// of a date that does not scan the history. A history the rules make holds consecutive days (and
// dates): the lookup is then arithmetic; any other history is indexed on first use.
#pragma once

#include "sim/CountryCaseInfo.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace game
{

class CaseHistory
{
public:
    CaseHistory() = default;
    CaseHistory(std::vector<CountryCaseInfo> records);
    CaseHistory(std::initializer_list<CountryCaseInfo> records)
        : CaseHistory(std::vector<CountryCaseInfo>(records))
    {
    }

    const std::vector<CountryCaseInfo>& Records() const { return records; }
    operator const std::vector<CountryCaseInfo>&() const { return records; }
    // Hands the records over and leaves the history empty.
    std::vector<CountryCaseInfo> TakeRecords();

    size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }
    const CountryCaseInfo& operator[](size_t i) const { return records[i]; }
    const CountryCaseInfo& front() const { return records.front(); }
    const CountryCaseInfo& back() const { return records.back(); }
    auto begin() const { return records.begin(); }
    auto end() const { return records.end(); }

    void reserve(size_t n) { records.reserve(n); }
    void push_back(CountryCaseInfo record);
    void pop_back();
    void clear();
    // Replaces record i (a value record is changed by writing a changed copy back).
    void Set(size_t i, CountryCaseInfo record);
    // Removes record i.
    void Erase(size_t i);

    // The first record whose day equals `day`; none when there is none.
    const CountryCaseInfo* FirstOfDay(int64_t day) const;
    // The index of the first record whose date equals `date`; -1 when there is none.
    int64_t FirstIndexOfDate(const KDateTime& date) const;

    friend bool operator==(const CaseHistory& a, const CaseHistory& b) { return a.records == b.records; }

private:
    // Finds the runs again after a change the counters cannot follow.
    void Recount();

    std::vector<CountryCaseInfo> records;
    // How many records from the front hold consecutive days (from the first record's day) and, apart,
    // consecutive dates; all of them in a history the rules make.
    size_t dayRun = 0;
    size_t dateRun = 0;
    // The first index of each day, made when a day past the run is asked for; cleared on a change.
    mutable std::unordered_map<int32_t, uint32_t> firstIndexOfDay;
    mutable bool indexed = false;
};

} // namespace game
