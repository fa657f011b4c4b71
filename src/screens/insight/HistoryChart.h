// HistoryChart: one figure of the history series drawn as a chart: the recorded days as a filled line,
// the forecast dashed after them, the capacity line with the critical cases, the value axis and the day
// axis labelled, and the day under the pointer named in a small card.
#pragma once

#include "l10n/KText.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "state/insight/HistorySeries.h"
#include "ui/LineChart.h"

#include <optional>
#include <string>
#include <vector>

namespace game
{

class HistoryChart : public platform::Component
{
public:
    platform::Ref<KelmGames::UI::LineChart> chart;
    // Value labels from the bottom line to the top one, and day labels (the ones not needed are hidden);
    // children of the chart's object.
    std::vector<platform::Ref<platform::Text>> valueLabels;
    std::vector<platform::Ref<KText>> dayLabels;
    // The day under the pointer: a thin line over the chart and a card with its text (optional).
    platform::Ref<platform::Image> hoverLine;
    platform::ObjectRef hoverCard;
    platform::Ref<KText> hoverText;

    platform::Color recordedColor = platform::Color::White();
    platform::Color capacityColor = platform::Color::White();
    platform::Color gridColor = platform::Color::White();
    bool filled = true;
    float lineWidth = 4.0f;
    // Only the last recorded days are drawn (0: all of them), then the forecast.
    size_t recentDays = 0;

    // Draws `metric` of the series (with the capacity line for the critical cases).
    void Show(const Insight::HistorySeries& series, Insight::HistoryMetric metric);
    // The point under a window pixel; none outside the chart.
    std::optional<size_t> PointAt(platform::Vector2 windowPixel) const;
    const std::vector<Insight::HistoryPoint>& Points() const { return points; }
    // The point named in the hover card now.
    std::optional<size_t> HoveredPoint() const { return hovered; }

    void Update() override;
    void OnDisable() override;

    // A value axis from 0 (or below for a negative figure) to a round number above the largest value.
    static float NiceCeiling(float value);

private:
    void ShowHover(std::optional<size_t> index);

    std::vector<Insight::HistoryPoint> points; // the points drawn
    Insight::HistoryMetric shown = Insight::HistoryMetric::NewCases;
    bool withCapacity = false;
    std::optional<size_t> hovered;
};

} // namespace game
