/*
 * Walks the answer history from its end to its start and makes one row per answer, looking up the
 * title by event id and counting days from the first money record.
 */
#include "state/insight/EventLog.h"

#include "state/PlayerInfo.h"

#include <algorithm>

namespace game::Insight
{

std::vector<EventLogRow> BuildEventLog(const PlayerInfo& record, const std::vector<GameEvent>& events)
{
    std::vector<EventLogRow> rows;
    // This date is day 0: an answer three days later gets day 3. Without it, or without an answer
    // date, the day stays 0.
    const std::optional<KDateTime> start =
        record.economicalInfoHistory.empty() ? std::nullopt : record.economicalInfoHistory.front().date;
    for (auto it = record.gameEventHistory.rbegin(); it != record.gameEventHistory.rend(); ++it)
    {
        EventLogRow row;
        row.date = it->date;
        row.day = start && it->date ? it->date->DaysSince(*start) : 0;
        row.eventId = it->geId;
        for (const auto& e : events)
            if (e._id == it->geId)
            {
                row.eventTitle = e.title;
                break;
            }
        row.answer = it->selectedDecision;
        row.isBuff = it->IsBuff();
        if (row.isBuff && record.date)
            if (auto end = it->EndDate())
                row.daysLeft = std::max(0, end->DaysSince(*record.date));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace game::Insight
