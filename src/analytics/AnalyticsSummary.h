// AnalyticsSummary: reads analytics lines (one JSON object per line, as the analytics service writes
// them) and counts the events by (event name, parameter name), the screens by name, and, for the events
// whose names end in "Day", how often each (name, parameter) came on each day.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace game
{

struct AnalyticsSummary
{
    int64_t lines = 0;
    int64_t events = 0;
    int64_t screens = 0;
    std::set<std::string> users;
    // (event name, parameter name) → count; an event without a parameter has "".
    std::map<std::pair<std::string, std::string>, int64_t> byParameter;
    std::map<std::string, int64_t> byScreen;
    // (day, event name, parameter name) → count, for the events whose names end in "Day".
    std::map<std::tuple<int64_t, std::string, std::string>, int64_t> perDay;
    // Line numbers (from 1) of the lines that are no analytics object, with the reason.
    std::vector<std::pair<int64_t, std::string>> unreadable;

    // Adds the lines of a stream.
    void Read(std::istream& in);
    // The summary as text tables.
    std::string Format() const;
};

} // namespace game
