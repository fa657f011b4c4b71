/*
 * Draws one chosen figure of the running game's history with its forecast, and exports the data.
 * Tab clicks and ShowPanelAnimated set `selected`; Refresh then rebuilds the series from the
 * current game and hands it to the chart and the summary text. A record that loads while the panel
 * is open is redrawn the same way. The button handlers capture this object, so they are added on
 * enabling and removed on disabling.
 */
#include "screens/insight/HistoryPanelController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Graphic.h"
#include "screens/insight/GameInsight.h"
#include "state/insight/CsvExport.h"

namespace game
{

void HistoryPanelController::OnEnable()
{
    playerInfoListener.Listen();
    Wire();
}

void HistoryPanelController::Start()
{
    playerInfoListener.Listen();
    Wire();
}

void HistoryPanelController::OnDisable()
{
    playerInfoListener.Stop();
    Unwire();
}

void HistoryPanelController::Wire()
{
    // OnEnable and Start both come here; without this check one click would run its handler twice.
    // If no button was set at OnEnable, the list is still empty and Start tries again.
    if (!wires.empty())
        return;
    auto add = [this](KelmGames::UI::KButton* b, std::function<void()> fn)
    {
        if (b)
            wires.push_back({platform::Ref<KelmGames::UI::KButton>(b), b->OnClickEvent.Add(std::move(fn))});
    };
    // The button's position is captured by value and later picks the entry of kTabs; SelectTab
    // ignores a position past its end.
    for (size_t i = 0; i < tabButtons.size(); ++i)
        add(tabButtons[i].get(), [this, i] { SelectTab(i); });
    add(exportButton.get(),
        [this]
        {
            if (auto g = CurrentGameInsight())
                Export(ExportFolder(*g->record));
        });
    add(closeButton.get(), [this] { HidePanelAnimated(); });
}

void HistoryPanelController::Unwire()
{
    // An id is removed from the button stored with it, even if the public fields were reassigned
    // since. The list must end empty, or the next Wire would return early.
    for (auto& w : wires)
        if (auto* b = w.button.get())
            b->OnClickEvent.Remove(w.id);
    wires.clear();
}

bool HistoryPanelController::IsOpen() const
{
    auto* p = panel.get();
    return p && p->isOpen();
}

void HistoryPanelController::ShowPanelAnimated(std::optional<Insight::HistoryMetric> metric)
{
    if (metric)
        for (size_t i = 0; i < std::size(kTabs); ++i)
            if (kTabs[i] == *metric)
                selected = i;
    // The last export's result goes (an empty template alone would keep the text shown).
    if (auto* t = exportText.get())
    {
        t->SetTextWithKey("");
        t->SetText("");
    }
    if (auto* p = panel.get())
        p->ShowPanelAnimated();
    Refresh();
}

void HistoryPanelController::HidePanelAnimated()
{
    if (auto* p = panel.get())
        p->HidePanelAnimated();
}

void HistoryPanelController::SelectTab(size_t index)
{
    if (index >= std::size(kTabs))
        return;
    selected = index;
    Refresh();
}

void HistoryPanelController::OnPlayerInfoLoaded(bool isLoaded)
{
    // A closed panel can skip this, because ShowPanelAnimated refreshes on opening.
    if (isLoaded && IsOpen())
        Refresh();
}

std::string HistoryPanelController::SummaryTemplate(const Insight::Forecast& forecast, int32_t days,
                                                    TextParams& params)
{
    std::string text;
    // A value of 1 picks the tomorrow text, and 9 picks the other with `days` set to 9. Without a
    // value, `holds` carries the forecast length, 14 when called from Refresh.
    if (forecast.capacityReachedIn)
    {
        params["days"] = std::to_string(*forecast.capacityReachedIn);
        text = *forecast.capacityReachedIn == 1 ? "${History_CapacityTomorrow}" : "${History_CapacityIn}";
    }
    else
    {
        params["holds"] = std::to_string(days);
        text = "${History_CapacityHolds}";
    }
    if (forecast.moneyRunsOutIn)
    {
        params["money"] = std::to_string(*forecast.moneyRunsOutIn);
        text += "   <color=\"#E5484D\">${History_MoneyIn}</color>";
    }
    return text;
}

void HistoryPanelController::Refresh()
{
    for (size_t i = 0; i < tabButtons.size(); ++i)
        if (auto* b = tabButtons[i].get())
            if (auto* plate = b->gameObject()->GetComponent<platform::Image>())
                plate->color = i == selected ? selectedTabColor : tabColor;
    // `selected` starts at 0 and changes only to positions inside kTabs, so it can index the array
    // here.
    if (auto* legend = capacityLegend.get())
        legend->SetActive(kTabs[selected] == Insight::HistoryMetric::CriticalCases);
    auto g = CurrentGameInsight();
    // Without a running game the tabs and legend are already updated, while the series, chart and
    // summary keep their last content.
    if (!g)
        return;
    series = Insight::BuildHistorySeries(*g->record, *g->country, *g->settings, *g->decisions, kForecastDays);
    if (auto* c = chart.get())
        c->Show(series, kTabs[selected]);
    if (auto* t = summaryText.get())
    {
        TextParams params;
        std::string text = SummaryTemplate(series.forecast, kForecastDays, params);
        t->SetTextWithKey(text, params);
    }
}

std::filesystem::path HistoryPanelController::ExportFolder(const PlayerInfo& record)
{
    std::string date;
    if (record.date)
    {
        date = record.date->ToIsoString();
        // "2021-03-04T00:00:00" becomes "2021-03-04"; with no 'T', find gives npos and the whole
        // string stays.
        date = date.substr(0, date.find('T'));
    }
    // Exports of one country on the same game date share a folder; without a date the name ends in
    // the dash.
    return GameDataFolder() / "exports" / (record.selectedCountryId + "-" + date);
}

bool HistoryPanelController::Export(const std::filesystem::path& folder)
{
    auto g = CurrentGameInsight();
    if (!g)
        return false;
    std::string error = Insight::WriteCsvFiles(*g->record, folder);
    if (!error.empty())
        platform::Log::Warning("The history export failed: {}", error);
    else
        platform::Log::Info("The history was exported to {}", folder.string());
    if (auto* t = exportText.get())
    {
        // A path is shown as written: its characters are not text keys or markup.
        std::string shown = error.empty() ? folder.string() : error;
        t->SetTextWithKey(error.empty() ? "${History_Exported}" : "${History_ExportFailed}",
                          TextParams{{"where", shown}});
    }
    return error.empty();
}

} // namespace game
