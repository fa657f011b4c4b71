/*
 * Writes the world totals and the date into the top bar through two independent overloads, so
 * either can be refreshed alone; a text that is not assigned is skipped without affecting the
 * others.
 */
#include "screens/worldstat/WorldStatPanelTopBarView.h"
#include "platform/core/NumberFormat.h"

#include "platform/core/Utilities.h"

namespace game
{

void WorldStatPanelTopBarView::UpdateView(int32_t totalCase, int32_t death, int32_t recovery)
{
    if (auto* t = totalCaseText.get())
        t->SetTemplate(platform::NumberToken(totalCase));
    if (auto* t = deathText.get())
        t->SetTemplate(platform::NumberToken(death));
    if (auto* t = recoveryText.get())
        t->SetTemplate(platform::NumberToken(recovery));
}

void WorldStatPanelTopBarView::UpdateView(const KDateTime& date)
{
    if (auto* t = dateText.get())
        t->SetText(date.ToString());
}

} // namespace game
