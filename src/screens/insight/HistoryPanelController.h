// HistoryPanelController: the history and forecast panel of the management screen: one figure's chart at
// a time (new cases, active cases, critical cases against the capacity, deaths, money, adm), chosen by its
// tab, with the forecast's summary ("capacity reached in ~9 days") and the export of the game's history
// as CSV files into the game's data folder.
#pragma once

#include "l10n/KText.h"
#include "platform/Component.h"
#include "screens/insight/HistoryChart.h"
#include "state/PlayerInfoLoadedListener.h"
#include "state/insight/HistorySeries.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game
{

class HistoryPanelController : public platform::Component
{
public:
    // The tabs' figures, in the order of `tabButtons`.
    static constexpr Insight::HistoryMetric kTabs[] = {
        Insight::HistoryMetric::NewCases,      Insight::HistoryMetric::ActiveCases,
        Insight::HistoryMetric::CriticalCases, Insight::HistoryMetric::Deaths,
        Insight::HistoryMetric::Money,         Insight::HistoryMetric::Adm,
    };
    static constexpr int kForecastDays = 14;

    platform::Ref<KelmGames::UI::Panel> panel;
    platform::Ref<HistoryChart> chart;
    std::vector<platform::Ref<KelmGames::UI::KButton>> tabButtons;
    platform::Color tabColor;
    platform::Color selectedTabColor;
    platform::Ref<KText> summaryText;
    // The legend's capacity entry, shown with the critical cases.
    platform::ObjectRef capacityLegend;
    platform::Ref<KelmGames::UI::KButton> exportButton;
    platform::Ref<KText> exportText;
    platform::Ref<KelmGames::UI::KButton> closeButton;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    bool IsOpen() const;
    // Opens the panel on a figure (the one shown last when none is given).
    void ShowPanelAnimated(std::optional<Insight::HistoryMetric> metric = std::nullopt);
    void HidePanelAnimated();
    void SelectTab(size_t index);
    // Draws the running game's history again.
    void Refresh();
    // Writes country.csv and world.csv of the running game into `folder` and says where (or why not).
    bool Export(const std::filesystem::path& folder);
    // The folder an export of the running game goes to: exports/<country>-<date> in the game's data folder.
    static std::filesystem::path ExportFolder(const PlayerInfo& record);

    // The forecast's summary: when the capacity is crossed, or that it holds; when the money runs out.
    static std::string SummaryTemplate(const Insight::Forecast& forecast, int32_t days, TextParams& params);

    const Insight::HistorySeries& Series() const { return series; }
    size_t SelectedTab() const { return selected; }

private:
    void Wire();
    void Unwire();
    void OnPlayerInfoLoaded(bool isLoaded);

    Insight::HistorySeries series;
    size_t selected = 0;
    struct Wiring
    {
        platform::Ref<KelmGames::UI::KButton> button;
        platform::ListenerId id = 0;
    };
    std::vector<Wiring> wires;
    PlayerInfoLoadedListener playerInfoListener{[this](bool isLoaded) { OnPlayerInfoLoaded(isLoaded); }};
};

} // namespace game
