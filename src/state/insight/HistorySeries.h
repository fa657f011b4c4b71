// HistorySeries: the player's figures day by day from the game's stored history, followed by the
// forecast days: new cases, active and critical cases, the capacity the critical cases are measured
// against, deaths, money and adm. What the history charts draw.
#pragma once

#include "state/insight/Forecast.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace game::Insight
{

enum class HistoryMetric
{
    NewCases,
    ActiveCases,
    CriticalCases,
    Capacity, // the effective capacity: base capacity × (capacity effect + 1)
    Deaths,
    Money,
    Adm,
};
inline constexpr int kHistoryMetricCount = 7;

struct HistoryPoint
{
    int32_t day = 0; // index of the day's adm and money records (shown as day + 1)
    std::optional<KDateTime> date;
    bool isForecast = false;
    float values[kHistoryMetricCount] = {};

    float Value(HistoryMetric m) const { return values[static_cast<int>(m)]; }
};

struct HistorySeries
{
    std::vector<HistoryPoint> points; // the game's days, then the forecast's
    size_t firstForecast = 0;         // index of the first forecast point (points.size(): none)
    Forecast forecast;
};

// The series of the record (every game day) and, when `forecastDays` > 0, its forecast.
HistorySeries BuildHistorySeries(const PlayerInfo& record, const Country& country,
                                 const PandemiSettings& settings, const std::vector<AdmDecision>& decisions,
                                 int32_t forecastDays = 14);

// The highest hospital load of the record's game days: each day's critical cases against that day's
// effective capacity (base × (capacity effect + 1)), the load the player saw (1 = full); 0 without
// a history. The game over panel and the past games list both show this figure.
float PeakHospitalLoad(const PlayerInfo& record, const std::vector<AdmDecision>& decisions);

} // namespace game::Insight
