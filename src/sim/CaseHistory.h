// CaseHistory: a country's case records, oldest first, with an index of the first record of each
// day so that the recovery step finds a day's record without scanning the history.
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
    explicit CaseHistory(std::vector<CountryCaseInfo> records);

    const std::vector<CountryCaseInfo>& Records() const { return records; }
    // Hands the records over and leaves the history empty.
    std::vector<CountryCaseInfo> TakeRecords();

    size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }
    const CountryCaseInfo& operator[](size_t i) const { return records[i]; }
    const CountryCaseInfo& front() const { return records.front(); }
    const CountryCaseInfo& back() const { return records.back(); }
    auto begin() const { return records.begin(); }
    auto end() const { return records.end(); }

    void reserve(size_t n);
    void push_back(CountryCaseInfo record);
    void pop_back();
    void clear();
    // Replaces record i (a value record is changed by writing a changed copy back).
    void Set(size_t i, CountryCaseInfo record);
    // Removes record i.
    void Erase(size_t i);

    // The first record whose day equals `day`; none when there is none.
    const CountryCaseInfo* FirstOfDay(int64_t day) const;

private:
    void Rebuild();

    std::vector<CountryCaseInfo> records;
    std::unordered_map<int32_t, uint32_t> firstIndexOfDay;
};

} // namespace game
