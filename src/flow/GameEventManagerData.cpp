/*
 * Reads the event timing and the weight tables from JSON text and hands them to the event manager.
 * Loading fetches the text, parsing checks every member and collects the problems found, and
 * ApplyTo copies the values over. Parsing is all or nothing: one bad member rejects the whole
 * asset, but the checks go on after it so that a single run reports as much as possible.
 */
#include "flow/GameEventManagerData.h"

#include "flow/GameEventManager.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "sim/DataAssets.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace game
{

namespace
{
// Accepts only JSON integers from 0 to 2147483647, so 3.0 and "3" are refused as well as -1. An
// unsigned number too large for int64_t turns negative in the conversion and fails the same range
// test.
std::optional<int32_t> ReadDay(const nlohmann::json& j, const char* member)
{
    if (!j.contains(member) || !j[member].is_number_integer())
        return std::nullopt;
    auto v = j[member].get<int64_t>();
    if (v < 0 || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(v);
}
} // namespace

void GameEventManagerData::ApplyTo(GameEventManager& manager) const
{
    manager.firstEventInterval = firstEventInterval;
    manager.eventIntervalDay = eventIntervalDay;
    manager.eventRepeatIntervalDay = eventRepeatIntervalDay;
    manager.eventChansesDayPair = eventChansesDayPair;
}

std::optional<GameEventManagerData> ParseGameEventManagerData(std::string_view text,
                                                              platform::DataProblems& problems)
{
    // The last argument turns exceptions off: broken text gives a discarded value, which is not an
    // object and is caught by the next test.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object())
    {
        problems.Add("", j.is_discarded() ? "not valid JSON" : "expected an object");
        return std::nullopt;
    }
    // The caller's collector may already hold problems, so success is judged by whether the count
    // grew during this call, not by its being zero.
    const int before = problems.Count();
    GameEventManagerData data;
    // Writes out only for a valid value; otherwise the default stays and a problem is recorded. A
    // missing member counts as a problem too, which is why the optional one is tested with
    // contains first.
    auto day = [&](const nlohmann::json& object, const char* member, const std::string& path, int32_t& out)
    {
        if (auto v = ReadDay(object, member))
            out = *v;
        else
            problems.Add(path + member, "must be a whole number of days, 0 or more");
    };
    day(j, "firstEventInterval", "", data.firstEventInterval);
    day(j, "eventIntervalDay", "", data.eventIntervalDay);
    if (j.contains("eventRepeatIntervalDay"))
        day(j, "eventRepeatIntervalDay", "", data.eventRepeatIntervalDay);
    if (!j.contains("eventChansesDayPair") || !j["eventChansesDayPair"].is_array() ||
        j["eventChansesDayPair"].empty())
        problems.Add("eventChansesDayPair", "must be a non-empty list");
    else
        for (size_t i = 0; i < j["eventChansesDayPair"].size(); ++i)
        {
            const auto& entry = j["eventChansesDayPair"][i];
            std::string member = "eventChansesDayPair[" + std::to_string(i) + "]";
            if (!entry.is_object())
            {
                problems.Add(member, "must be an object");
                continue;
            }
            EventChansesDayPair pair;
            day(entry, "startDay", member + ".", pair.startDay);
            if (!entry.contains("eventChanses") || !entry["eventChanses"].is_array() ||
                entry["eventChanses"].size() != 3)
                problems.Add(member + ".eventChanses", "must list three weights (good, bad, troll)");
            else
            {
                // A new pair starts with three default weights; without this the three from the
                // file would be appended to make six.
                pair.eventChanses.clear();
                for (const auto& w : entry["eventChanses"])
                {
                    // The type test must come first, because get<double>() throws on a value such
                    // as a string.
                    if (!w.is_number() || !std::isfinite(w.get<double>()) || w.get<double>() < 0.0)
                    {
                        problems.Add(member + ".eventChanses", "weights must be finite numbers, 0 or more");
                        break;
                    }
                    pair.eventChanses.push_back(w.get<float>());
                }
            }
            // Entries keep the order of the file, on which SelectDayPair depends. One with a
            // problem is added too, but the count test below then discards the whole result.
            data.eventChansesDayPair.push_back(std::move(pair));
        }
    if (problems.Count() != before)
        return std::nullopt;
    return data;
}

std::optional<GameEventManagerData> ParseGameEventManagerData(std::string_view text, std::string_view file)
{
    platform::DataProblems problems(file);
    return ParseGameEventManagerData(text, problems);
}

std::optional<GameEventManagerData> LoadGameEventManagerData()
{
    auto text = platform::Resources::LoadText(kGameEventManagerDataPath);
    if (!text)
        return std::nullopt;
    return ParseGameEventManagerData(*text, DataAssetFileName(kGameEventManagerDataPath));
}

} // namespace game
