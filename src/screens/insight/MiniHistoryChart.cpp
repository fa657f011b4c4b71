/*
 * Keeps a small critical cases chart and its summary current: Refresh runs on enabling, on start
 * and after each successful record load, and a click opens the history panel.
 */
#include "screens/insight/MiniHistoryChart.h"

#include "screens/insight/GameInsight.h"

namespace game
{

void MiniHistoryChart::OnEnable()
{
    playerInfoListener.Listen();
    // `wired` stops the second OnEnable call, made by Start, from adding another click handler.
    if (auto* b = openButton.get(); b && !wired)
    {
        wired = openButton;
        clickListener = b->OnClickEvent.Add(
            [this]
            {
                if (auto* p = historyPanel.get())
                    p->ShowPanelAnimated(Insight::HistoryMetric::CriticalCases);
            });
    }
    Refresh();
}

void MiniHistoryChart::Start()
{
    OnEnable();
}

void MiniHistoryChart::OnDisable()
{
    playerInfoListener.Stop();
    if (auto* b = wired.get())
        b->OnClickEvent.Remove(clickListener);
    wired = {};
}

void MiniHistoryChart::Refresh()
{
    auto g = CurrentGameInsight();
    // With no running game the chart and summary stay as they were.
    if (!g)
        return;
    const Insight::HistorySeries series = Insight::BuildHistorySeries(
        *g->record, *g->country, *g->settings, *g->decisions, HistoryPanelController::kForecastDays);
    if (auto* c = chart.get())
        c->Show(series, Insight::HistoryMetric::CriticalCases);
    if (auto* t = summaryText.get())
    {
        TextParams params;
        // Sharing the panel's template and forecast length keeps both summaries in the same
        // wording.
        std::string text = HistoryPanelController::SummaryTemplate(
            series.forecast, HistoryPanelController::kForecastDays, params);
        t->SetTextWithKey(text, params);
    }
}

} // namespace game
