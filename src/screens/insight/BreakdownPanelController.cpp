/*
 * Turns the chosen figure into a title and a list of rows for the current day. ShowFigure stores
 * the figure before refreshing, because Refresh reads it for both the title and the terms. Without
 * a running game or a recorded day there is no breakdown, and the empty text stands in for the
 * rows.
 */
#include "screens/insight/BreakdownPanelController.h"

#include "flow/GameEventManager.h"
#include "platform/GameObject.h"
#include "screens/insight/BreakdownRows.h"
#include "screens/insight/GameInsight.h"

namespace game
{

void BreakdownPanelController::ShowFigure(Insight::BreakdownFigure value)
{
    figure = value;
    ShowAndRefresh();
}

void BreakdownPanelController::Refresh()
{
    if (auto* t = titleText.get())
        t->SetTextWithKey(BreakdownTitle(figure));
    shown.reset();
    auto g = CurrentGameInsight();
    // The day passed is the last history index, size − 1, so an empty history is kept out: it
    // would ask for day −1.
    if (g && !g->record->economicalInfoHistory.empty())
        shown = Insight::BreakDown(g->Sources(), figure,
                                   static_cast<int32_t>(g->record->economicalInfoHistory.size()) - 1);
    if (auto* empty = emptyText.get())
        empty->gameObject()->SetActive(!shown);
    auto* list = rows.get();
    if (!list)
        return;
    if (!shown)
    {
        list->Show({});
        return;
    }
    auto* events = GameEventManager::Instance();
    list->Show(BreakdownRows(*shown, *g->decisions,
                             [events](const std::string& id) -> std::string
                             {
                                 const GameEvent* e = events ? events->GetEventById(id) : nullptr;
                                 return e ? e->title : std::string();
                             }));
}

} // namespace game
