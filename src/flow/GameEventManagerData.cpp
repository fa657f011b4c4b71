#include "flow/GameEventManagerData.h"

#include "flow/GameEventManager.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace game
{

namespace
{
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
    manager.eventChansesDayPair = eventChansesDayPair;
}

std::optional<GameEventManagerData> ParseGameEventManagerData(std::string_view text, std::string_view file)
{
    auto fail = [&](const std::string& member, const char* message) -> std::optional<GameEventManagerData>
    {
        platform::Log::Error("Data asset {}: {}: {}", file, member, message);
        return std::nullopt;
    };
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object())
        return fail("(root)", "not a JSON object");
    GameEventManagerData data;
    auto first = ReadDay(j, "firstEventInterval");
    if (!first)
        return fail("firstEventInterval", "must be a whole number of days, 0 or more");
    auto interval = ReadDay(j, "eventIntervalDay");
    if (!interval)
        return fail("eventIntervalDay", "must be a whole number of days, 0 or more");
    data.firstEventInterval = *first;
    data.eventIntervalDay = *interval;
    if (!j.contains("eventChansesDayPair") || !j["eventChansesDayPair"].is_array() ||
        j["eventChansesDayPair"].empty())
        return fail("eventChansesDayPair", "must be a non-empty list");
    for (size_t i = 0; i < j["eventChansesDayPair"].size(); ++i)
    {
        const auto& entry = j["eventChansesDayPair"][i];
        std::string member = "eventChansesDayPair[" + std::to_string(i) + "]";
        if (!entry.is_object())
            return fail(member, "must be an object");
        EventChansesDayPair pair;
        auto start = ReadDay(entry, "startDay");
        if (!start)
            return fail(member + ".startDay", "must be a whole number of days, 0 or more");
        pair.startDay = *start;
        if (!entry.contains("eventChanses") || !entry["eventChanses"].is_array() ||
            entry["eventChanses"].size() != 3)
            return fail(member + ".eventChanses", "must list three weights (good, bad, troll)");
        pair.eventChanses.clear();
        for (const auto& w : entry["eventChanses"])
        {
            if (!w.is_number() || !std::isfinite(w.get<double>()) || w.get<double>() < 0.0)
                return fail(member + ".eventChanses", "weights must be finite numbers, 0 or more");
            pair.eventChanses.push_back(w.get<float>());
        }
        data.eventChansesDayPair.push_back(std::move(pair));
    }
    return data;
}

std::optional<GameEventManagerData> LoadGameEventManagerData()
{
    auto text = platform::Resources::LoadText(kGameEventManagerDataPath);
    if (!text)
        return std::nullopt;
    return ParseGameEventManagerData(*text);
}

} // namespace game
