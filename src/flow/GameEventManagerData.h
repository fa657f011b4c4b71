// GameEventManagerData: the event manager's timing and kind weights ("Data/GameEventManagerData").
#pragma once

#include "flow/GameEventRules.h"
#include "platform/DataProblem.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace game
{

class GameEventManager;

struct GameEventManagerData
{
    int32_t firstEventInterval = 15;
    int32_t eventIntervalDay = 3;
    // Days after an answer before the same event may come again; 0 (and a file without the
    // member): no wait.
    int32_t eventRepeatIntervalDay = 0;
    std::vector<EventChansesDayPair> eventChansesDayPair;

    // Copies the values into the manager.
    void ApplyTo(GameEventManager& manager) const;
};

inline constexpr std::string_view kGameEventManagerDataPath = "Data/GameEventManagerData";

// Parses the asset's text; none when unusable, with every problem reported (file and member).
std::optional<GameEventManagerData> ParseGameEventManagerData(std::string_view text,
                                                              platform::DataProblems& problems);
// The same with each problem logged as an error.
std::optional<GameEventManagerData>
ParseGameEventManagerData(std::string_view text, std::string_view file = "Data/GameEventManagerData.json");
// The shipped asset; none (logged) when missing or unusable.
std::optional<GameEventManagerData> LoadGameEventManagerData();

} // namespace game
