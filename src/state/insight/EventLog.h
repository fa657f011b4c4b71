// EventLog: every answered event of the game, newest first: its day, the event, the answer chosen with
// its cost and effect, and how many days its buff has left.
#pragma once

#include "sim/GameEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game
{
class PlayerInfo;
}

namespace game::Insight
{

struct EventLogRow
{
    int32_t day = 0; // index of the adm and money records of the answer's date (shown as day + 1)
    std::optional<KDateTime> date;
    std::string eventId;
    std::string eventTitle; // the event's title key; empty when the event list does not hold it
    GE_Decision answer;
    // A buff: the days it still runs after today (0 once it has ended).
    bool isBuff = false;
    int32_t daysLeft = 0;
};

// The rows of the record's answered events, the latest answer first, with the titles of `events`.
std::vector<EventLogRow> BuildEventLog(const PlayerInfo& record, const std::vector<GameEvent>& events);

} // namespace game::Insight
