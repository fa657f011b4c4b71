// BreakdownPanelController: the "why today changed" panel: a click on a figure of the management screen
// (total cases, critical cases, money, adm) shows today's change of that figure term by term.
#pragma once

#include "l10n/KText.h"
#include "screens/insight/InsightPanel.h"
#include "screens/insight/TextRows.h"
#include "state/insight/DayBreakdown.h"

#include <optional>

namespace game
{

class BreakdownPanelController : public InsightPanel
{
public:
    platform::Ref<KText> titleText;
    platform::Ref<TextRows> rows;
    // Shown instead of the rows on the first day (nothing changed yet).
    platform::Ref<KText> emptyText;

    // Opens the panel on today's change of the figure.
    void ShowFigure(Insight::BreakdownFigure figure);
    // Draws the shown figure's breakdown of today again.
    void Refresh() override;
    Insight::BreakdownFigure Figure() const { return figure; }
    // The breakdown shown last; none on the first day.
    const std::optional<Insight::FigureBreakdown>& Shown() const { return shown; }

private:
    Insight::BreakdownFigure figure = Insight::BreakdownFigure::TotalCases;
    std::optional<Insight::FigureBreakdown> shown;
};

} // namespace game
