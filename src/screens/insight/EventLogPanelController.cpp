/*
 * Lists the answered events of the running game as text rows. Refresh builds the log from the
 * player's record and the known events, then updates the empty text, the count and the rows from
 * that one log, so the three agree. RowOf formats a single entry and touches no panel state.
 */
#include "screens/insight/EventLogPanelController.h"

#include "flow/GameEventManager.h"
#include "platform/GameObject.h"
#include "screens/event/GameEventDecisionButton.h"
#include "screens/insight/GameInsight.h"
#include "state/PlayerInfoSystem.h"

namespace game
{

TextRow EventLogPanelController::RowOf(const Insight::EventLogRow& entry)
{
    TextRow row;
    // Stored days count from 0, so day 6 is shown as 7. An event without a title is shown by its
    // id.
    row.label = "${Day} " + std::to_string(entry.day + 1) + "   " +
                (entry.eventTitle.empty() ? entry.eventId : TitleTemplate(entry.eventTitle));
    row.detail = TitleTemplate(entry.answer.title);
    std::string cost = GameEventDecisionButton::CostText(entry.answer);
    std::string effect = GameEventDecisionButton::EffectText(entry.answer);
    row.value = cost.empty() ? "${EventLog_Free}" : cost;
    if (!effect.empty())
        row.value += "   " + effect;
    // The note belongs to buffs alone; zero days left already counts as ended.
    if (entry.isBuff)
        row.note = entry.daysLeft > 0 ? "${EventLog_DaysLeft}" : "${EventLog_Ended}";
    row.params["days"] = std::to_string(entry.daysLeft);
    row.name = "Event" + std::to_string(entry.day + 1) + "_" + entry.eventId;
    return row;
}

void EventLogPanelController::Refresh()
{
    auto* system = PlayerInfoSystem::Instance();
    // The log stays empty without a loaded game, which shows the empty text and a count of 0 and
    // clears the rows.
    std::vector<Insight::EventLogRow> log;
    if (system && system->IsLoaded())
    {
        auto* events = GameEventManager::Instance();
        log = Insight::BuildEventLog(*system->CurrentPlayerInfo(),
                                     events ? events->events : std::vector<GameEvent>{});
    }
    if (auto* empty = emptyText.get())
        empty->gameObject()->SetActive(log.empty());
    if (auto* count = countText.get())
        count->SetTextWithKey("${EventLog_Count}", TextParams{{"count", std::to_string(log.size())}});
    if (auto* list = rows.get())
    {
        std::vector<TextRow> shown;
        shown.reserve(log.size());
        for (const auto& entry : log)
            shown.push_back(RowOf(entry));
        list->Show(shown);
    }
}

} // namespace game
