/*
 * Draws one metric's history and forecast as a line chart with grid, axis labels and a hover card.
 * Show copies the points in view, sets the chart's range, builds the layers and then places the
 * labels from the same range. Update looks up the day under the pointer in those copied points and
 * passes it to ShowHover, which redraws only on a change. Points, metric and hovered index are
 * shared between the two paths, so Show drops the hover before it uses new points.
 */
#include "screens/insight/HistoryChart.h"

#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/insight/GameInsight.h"

#include <algorithm>
#include <cmath>

namespace game
{
using Insight::HistoryMetric;
using KelmGames::UI::LineChart;
using platform::Color;
using platform::Vector2;

namespace
{
Color WithAlpha(Color c, float a)
{
    c.a = a;
    return c;
}

// 1, 2 or 5 times a power of ten: the smallest of them at or above `value`.
float NiceStep(float value)
{
    if (!(value > 0))
        return 1.0f;
    // For 32.5 the power is 10, and 1 and 2 times it are too small, so the result is 50. The
    // multiplier 10 covers values above 5 times the power.
    float power = std::pow(10.0f, std::floor(std::log10(value)));
    for (float m : {1.0f, 2.0f, 5.0f, 10.0f})
        if (m * power >= value)
            return m * power;
    return 10.0f * power;
}

// Turns a point in the chart's local space into an offset from the rectangle's x and y corner and
// keeps the object's size.
void PlaceInChart(platform::GameObject* o, Vector2 local, const platform::Rect& r, Vector2 pivot)
{
    auto* rt = o->GetComponent<platform::RectTransform>();
    rt->Place({0, 0}, {local.x - r.x, local.y - r.y}, rt->sizeDelta, pivot);
}
} // namespace

// A value of 130 gives 130 / 4 = 32.5, a step of 50 and so a ceiling of 200. Zero, negative values
// and NaN give 1, so the axis has a height even when the data is flat at zero.
float HistoryChart::NiceCeiling(float value)
{
    if (!(value > 0))
        return 1.0f;
    // Four equal steps of a round size.
    return NiceStep(value / 4.0f) * 4.0f;
}

void HistoryChart::Show(const Insight::HistorySeries& series, HistoryMetric metric)
{
    shown = metric;
    withCapacity = metric == HistoryMetric::CriticalCases;
    // Skips the older recorded days: with the forecast starting at index 40 and 30 recent days,
    // drawing starts at index 10. The forecast is kept whole. With recentDays at 0 the full
    // history is shown.
    size_t first = 0;
    if (recentDays > 0 && series.firstForecast > recentDays)
        first = series.firstForecast - recentDays;
    // The start is capped at the number of points, as an iterator past the end would be undefined;
    // the result is then empty.
    points.assign(series.points.begin() + static_cast<std::ptrdiff_t>(std::min(first, series.points.size())),
                  series.points.end());
    // The old index refers to the replaced points. Clearing it also makes the next hover on the
    // same day rewrite the card with the new values.
    hovered.reset();
    ShowHover(std::nullopt);
    auto* c = chart.get();
    if (!c)
        return;
    // Returns before front() and back(), which need at least one point, and hides the labels of
    // the previous series.
    if (points.empty())
    {
        c->SetLayers({});
        for (auto& l : valueLabels)
            if (auto* t = l.get())
                t->gameObject()->SetActive(false);
        for (auto& l : dayLabels)
            if (auto* t = l.get())
                t->gameObject()->SetActive(false);
        return;
    }

    // Starting both at 0 keeps the zero line within the range. Capacity raises the top as well
    // when it is drawn, so its line is not cut off.
    float high = 0, low = 0;
    for (const auto& p : points)
    {
        high = std::max(high, p.Value(metric));
        low = std::min(low, p.Value(metric));
        if (withCapacity)
            high = std::max(high, p.Value(HistoryMetric::Capacity));
    }
    // The 5% margin is added before rounding: a high of 1,000 gives 1,050 / 4 = 262.5, a step of
    // 500 and a top of 2,000. Negative lows are rounded the same way on their absolute value.
    const float top = NiceCeiling(high * 1.05f);
    const float bottom = low < 0 ? -NiceCeiling(-low * 1.05f) : 0.0f;
    const float xMin = static_cast<float>(points.front().day);
    // A single day would give a range of zero width, so the right end is at least one day after
    // the left.
    const float xMax = std::max(static_cast<float>(points.back().day), xMin + 1);
    c->SetRange(xMin, xMax, bottom, top);

    std::vector<LineChart::Layer> layers;
    auto line = [&](std::vector<Vector2> pts, Color color, float width, bool dashed)
    {
        LineChart::Layer l;
        l.kind = LineChart::Layer::Kind::Line;
        l.points = std::move(pts);
        l.color = color;
        l.width = width;
        l.dashed = dashed;
        layers.push_back(std::move(l));
    };
    // Five lines make four equal intervals; with a bottom of 0 they fall on the round steps chosen
    // by NiceCeiling.
    for (int k = 0; k <= 4; ++k)
    {
        float y = bottom + (top - bottom) * static_cast<float>(k) / 4.0f;
        line({{xMin, y}, {xMax, y}}, gridColor, 1.5f, false);
    }
    std::vector<Vector2> recorded, forecast, capacityRecorded, capacityForecast;
    for (const auto& p : points)
    {
        Vector2 v{static_cast<float>(p.day), p.Value(metric)};
        Vector2 cap{static_cast<float>(p.day), p.Value(HistoryMetric::Capacity)};
        if (!p.isForecast)
        {
            recorded.push_back(v);
            capacityRecorded.push_back(cap);
        }
        else
        {
            // The forecast starts from today's point, so the two lines meet.
            if (forecast.empty() && !recorded.empty())
            {
                forecast.push_back(recorded.back());
                capacityForecast.push_back(capacityRecorded.back());
            }
            forecast.push_back(v);
            capacityForecast.push_back(cap);
        }
    }
    // A dashed upright line marks the last recorded day, where the forecast begins.
    if (!recorded.empty() && !forecast.empty())
        line({{recorded.back().x, bottom}, {recorded.back().x, top}}, gridColor, 2.0f, true);
    if (filled && recorded.size() > 1)
    {
        LineChart::Layer area;
        area.kind = LineChart::Layer::Kind::Area;
        area.points = recorded;
        area.color = WithAlpha(recordedColor, 0.22f);
        layers.push_back(std::move(area));
    }
    if (withCapacity)
    {
        line(capacityRecorded, capacityColor, lineWidth * 0.75f, false);
        line(capacityForecast, capacityColor, lineWidth * 0.75f, true);
    }
    line(recorded, recordedColor, lineWidth, false);
    line(forecast, recordedColor, lineWidth, true);
    c->SetLayers(std::move(layers));

    const platform::Rect r = c->rectTransform()->rect();
    for (size_t k = 0; k < valueLabels.size(); ++k)
        if (auto* t = valueLabels[k].get())
        {
            // Labels are spread evenly from bottom to top: five of them on 0 to 2,000 read 0, 500,
            // 1,000, 1,500 and 2,000, matching the grid. A lone label shows the top, which also
            // avoids a division by zero.
            float y = valueLabels.size() > 1 ? bottom + (top - bottom) * static_cast<float>(k) /
                                                            static_cast<float>(valueLabels.size() - 1)
                                             : top;
            t->SetTemplate(FigureText(y));
            t->gameObject()->SetActive(true);
            PlaceInChart(t->gameObject(), {r.x - 14, c->ToLocal({xMin, y}).y}, r, {1, 0.5f});
        }
    // Day labels at a round step, as many as fit.
    const size_t slots = dayLabels.size();
    size_t used = 0;
    if (slots > 0)
    {
        // A span of 59 days with 7 labels gives 59 / 6 = 9.8 and a step of 10. Steps below 1 are
        // raised to 1, because the label is cut to a whole number and fractions would repeat days.
        float step = NiceStep((xMax - xMin) / static_cast<float>(std::max<size_t>(slots - 1, 1)));
        step = std::max(step, 1.0f);
        // Day numbers shown count from 1: a tick at shown day n sits at record day n − 1.
        for (float shownDay = std::ceil((xMin + 1) / step) * step; shownDay - 1 <= xMax && used < slots;
             shownDay += step)
        {
            if (shownDay - 1 < xMin)
                continue;
            if (auto* t = dayLabels[used].get())
            {
                t->SetTextWithKey("${Day} " + std::to_string(static_cast<int>(shownDay)));
                t->gameObject()->SetActive(true);
                PlaceInChart(t->gameObject(), {c->ToLocal({shownDay - 1, bottom}).x, r.y - 8}, r, {0.5f, 1});
            }
            // The slot counts as used even when its label is not set, so later ticks still move
            // on.
            ++used;
        }
    }
    // Labels left over from an earlier, denser axis are hidden.
    for (size_t k = used; k < slots; ++k)
        if (auto* t = dayLabels[k].get())
            t->gameObject()->SetActive(false);
}

std::optional<size_t> HistoryChart::PointAt(Vector2 windowPixel) const
{
    auto* c = chart.get();
    if (!c || points.empty() || !c->rectTransform()->ContainsWindowPoint(windowPixel))
        return std::nullopt;
    Vector2 local = c->rectTransform()->WindowToLocal(windowPixel);
    float day = c->ChartXOfLocal(local.x);
    // The index is the distance from the first day, which relies on one point per consecutive day.
    // With a first day of 10, a pointer at 12.4 gives index 2; the clamp keeps positions beyond
    // the ends on the first or last point.
    float index = std::round(day - static_cast<float>(points.front().day));
    return static_cast<size_t>(std::clamp(index, 0.0f, static_cast<float>(points.size() - 1)));
}

void HistoryChart::Update()
{
    // A chart faded out with its panel names no day.
    const bool visible = platform::CombinedGroupState(gameObject()).alpha > 0.01f;
    ShowHover(visible ? PointAt(platform::Input::pointerWindowPosition()) : std::nullopt);
}

void HistoryChart::OnDisable()
{
    ShowHover(std::nullopt);
}

void HistoryChart::ShowHover(std::optional<size_t> index)
{
    // An unchanged day needs no work. An unchanged empty hover returns early only if the line is
    // missing or already hidden, so the call from Show can still hide a line after the index was
    // reset.
    if (index == hovered && (index || !hoverLine || !hoverLine->gameObject()->activeSelf()))
        return;
    hovered = index;
    auto* c = chart.get();
    auto* lineImage = hoverLine.get();
    auto* card = hoverCard.get();
    if (!index || !c || *index >= points.size())
    {
        if (lineImage)
            lineImage->gameObject()->SetActive(false);
        if (card)
            card->SetActive(false);
        return;
    }
    const auto& p = points[*index];
    const platform::Rect r = c->rectTransform()->rect();
    Vector2 at = c->ToLocal({static_cast<float>(p.day), p.Value(shown)});
    if (lineImage)
    {
        lineImage->gameObject()->SetActive(true);
        auto* rt = lineImage->rectTransform();
        rt->Place({0, 0}, {at.x - r.x, 0}, {2, r.height}, Vector2{0.5f, 0});
    }
    if (card)
    {
        card->SetActive(true);
        auto* rt = card->GetComponent<platform::RectTransform>();
        // Past 60% of the width the card moves to the left of the line, with its right edge as
        // pivot: on a width of 500 that happens beyond 300. This keeps it from running off the
        // right side.
        const bool left = at.x - r.x > r.width * 0.6f;
        rt->Place({0, 0}, {at.x - r.x + (left ? -16.0f : 16.0f), r.height - 8}, rt->sizeDelta,
                  Vector2{left ? 1.0f : 0.0f, 1.0f});
    }
    if (auto* t = hoverText.get())
    {
        std::string text = "${Day} " + std::to_string(p.day + 1);
        if (p.isForecast)
            text += "  <color=\"#9AA6B4\">${History_Forecast}</color>";
        text += '\n';
        text += FigureText(p.Value(shown));
        // Critical cases are read against the hospital capacity of the same day, so both numbers
        // are shown.
        if (withCapacity)
        {
            text += " / ";
            text += FigureText(p.Value(HistoryMetric::Capacity));
        }
        t->SetTextWithKey(text);
    }
}

} // namespace game
