// EventLogPanelController: the event log of the management screen: every answered event of the game,
// the latest first, with its day, the answer chosen, its cost and effect and the days its buff has left.
#pragma once

#include "l10n/KText.h"
#include "screens/insight/InsightPanel.h"
#include "screens/insight/TextRows.h"
#include "state/insight/EventLog.h"

#include <vector>

namespace game
{

class EventLogPanelController : public InsightPanel
{
public:
    platform::Ref<TextRows> rows;
    // Shown while no event has been answered.
    platform::Ref<KText> emptyText;
    platform::Ref<KText> countText;

    void ShowPanelAnimated() { ShowAndRefresh(); }
    void Refresh() override;

    // One row of the log: the day, the event and the answer, its cost and effect, the days left.
    static TextRow RowOf(const Insight::EventLogRow& entry);
};

} // namespace game
