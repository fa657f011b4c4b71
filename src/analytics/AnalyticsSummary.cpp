/*
 * Counts analytics lines and prints the counts as tables. Read sorts each line into events,
 * screens or unreadable lines and adds to the members without resetting them, so several streams
 * can be read in turn and line numbers run on across them. Format then only reads those members.
 */
#include "analytics/AnalyticsSummary.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <istream>

namespace game
{

namespace
{
// Case matters, and "WatchAdDays" does not match. The length test comes first because size() - 3
// would wrap around on a shorter name.
bool EndsWithDay(const std::string& name)
{
    return name.size() >= 3 && name.compare(name.size() - 3, 3, "Day") == 0;
}
} // namespace

void AnalyticsSummary::Read(std::istream& in)
{
    std::string line;
    while (std::getline(in, line))
    {
        ++lines;
        // Lines ending in CR LF keep the CR after getline; without this an otherwise empty line
        // would be reported as bad JSON.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
        {
            unreadable.emplace_back(lines, "empty line");
            continue;
        }
        // With false as the last argument a parse error gives a discarded value instead of an
        // exception, so one broken line does not end the reading.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object())
        {
            unreadable.emplace_back(lines, "not a JSON object");
            continue;
        }
        auto text = [&j](const char* member) -> const std::string*
        {
            auto it = j.find(member);
            return it != j.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
        };
        const std::string* kind = text("kind");
        const std::string* name = text("name");
        if (!kind || !name)
        {
            unreadable.emplace_back(lines, "no \"kind\" or \"name\"");
            continue;
        }
        // Noted before the kind is checked, so a line of unknown kind still adds its user.
        if (const std::string* user = text("user"))
            users.insert(*user);
        if (*kind == "screen")
        {
            ++screens;
            ++byScreen[*name];
            continue;
        }
        if (*kind != "event")
        {
            unreadable.emplace_back(lines, "unknown kind \"" + *kind + "\"");
            continue;
        }
        ++events;
        const std::string* parameter = text("parameter");
        std::string p = parameter ? *parameter : "";
        ++byParameter[{*name, p}];
        // An event whose value is missing or not an integer is still counted by parameter but gets
        // no per-day row.
        if (EndsWithDay(*name))
            if (auto v = j.find("value"); v != j.end() && v->is_number_integer())
                ++perDay[{v->get<int64_t>(), *name, p}];
    }
}

std::string AnalyticsSummary::Format() const
{
    std::string out = fmt::format("{} lines: {} events, {} screens, {} users, {} unreadable\n", lines, events,
                                  screens, users.size(), unreadable.size());
    // The starting widths are the lengths of the headings "event" and "parameter", so short names
    // cannot push the columns out of line.
    size_t nameWidth = 5, parameterWidth = 9;
    for (const auto& [key, count] : byParameter)
    {
        nameWidth = std::max(nameWidth, key.first.size());
        parameterWidth = std::max(parameterWidth, key.second.size());
    }
    out += fmt::format("\nEvents by name and parameter:\n{:>7}  {:<{}}  {}\n", "count", "event", nameWidth,
                       "parameter");
    for (const auto& [key, count] : byParameter)
        out += fmt::format("{:>7}  {:<{}}  {}\n", count, key.first, nameWidth, key.second);
    out += "\nScreens:\n";
    for (const auto& [name, count] : byScreen)
        out += fmt::format("{:>7}  {}\n", count, name);
    out += fmt::format("\nPer day (events whose names end in Day):\n{:>6}  {:<{}}  {:<{}}  {}\n", "day",
                       "event", nameWidth, "parameter", parameterWidth, "count");
    // The map's key begins with the day, so the rows come out in day order, then by event and
    // parameter.
    for (const auto& [key, count] : perDay)
        out += fmt::format("{:>6}  {:<{}}  {:<{}}  {}\n", std::get<0>(key), std::get<1>(key), nameWidth,
                           std::get<2>(key), parameterWidth, count);
    return out;
}

} // namespace game
