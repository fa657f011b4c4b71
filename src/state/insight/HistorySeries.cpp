/*
 * Lines up the player's case, money and adm records into one point a day, and can append the
 * forecast's days in the same form. Stored and forecast days both pass through PointOf, so a
 * metric is worked out the same way on either side of firstForecast. The peak load is read from
 * the same points.
 */
#include "state/insight/HistorySeries.h"

#include "state/PlayerInfo.h"

#include <algorithm>

namespace game::Insight
{

namespace
{
HistoryPoint PointOf(int32_t day, const CountryCaseInfo& cases, const EconomicalInfo& economy,
                     const AdmInfo& adm, float capacityEffect, bool isForecast)
{
    HistoryPoint p;
    p.day = day;
    p.date = adm.date ? adm.date : cases.date;
    p.isForecast = isForecast;
    // The enum's number is the slot in `values`. A metric added to the enum needs a line here, or
    // its slot stays 0, and a larger kHistoryMetricCount, or the write goes past the array.
    auto set = [&p](HistoryMetric m, float v) { p.values[static_cast<int>(m)] = v; };
    set(HistoryMetric::NewCases, cases.totalCaseIncrement);
    set(HistoryMetric::ActiveCases, cases.activeCaseCount);
    set(HistoryMetric::CriticalCases, cases.criticalCaseCount);
    set(HistoryMetric::Capacity, economy.totalHealthCareCapacity * (capacityEffect + 1.0f));
    set(HistoryMetric::Deaths, cases.deathCount);
    set(HistoryMetric::Money, economy.totalMoney);
    set(HistoryMetric::Adm, adm.admValue);
    return p;
}

// The points of the record's game days, one a day.
std::vector<HistoryPoint> GameDayPoints(const PlayerInfo& record, const std::vector<AdmDecision>& decisions,
                                        size_t reserve)
{
    std::vector<HistoryPoint> points;
    const CountryHistory* mine = record.FindCountryHistory(record.selectedCountryId);
    if (!mine || mine->olderCaseInfos.empty())
        return points;
    const auto& cases = mine->olderCaseInfos;
    // Money and adm records are paired by index, so the shorter list limits the days.
    const size_t days = std::min(record.economicalInfoHistory.size(), record.admInfoHistory.size());
    points.reserve(days + reserve);
    // The player's country starts its history with the game, one record a day; a record of another
    // date (a history that began earlier) is found by its date.
    size_t c = cases.size() >= days ? cases.size() - days : 0;
    for (size_t i = 0; i < days; ++i)
    {
        const AdmInfo& adm = record.admInfoHistory[i];
        const EconomicalInfo& economy = record.economicalInfoHistory[i];
        // With 10 case records and 7 days, c starts at 3, so the last seven are used. From there
        // it only moves forward, past records dated before the adm record, and stops at the last
        // one. If either date is missing it stays put.
        while (c + 1 < cases.size() && adm.date && cases[c].date && *cases[c].date < *adm.date)
            ++c;
        points.push_back(PointOf(static_cast<int32_t>(i), cases[std::min(c, cases.size() - 1)], economy, adm,
                                 CapacityEffectOfDay(record, decisions, adm), false));
    }
    return points;
}
} // namespace

HistorySeries BuildHistorySeries(const PlayerInfo& record, const Country& country,
                                 const PandemiSettings& settings, const std::vector<AdmDecision>& decisions,
                                 int32_t forecastDays)
{
    HistorySeries out;
    // A negative count is raised to 0 before the cast, as it would otherwise turn into a huge size
    // to reserve.
    out.points = GameDayPoints(record, decisions, static_cast<size_t>(std::max(forecastDays, 0)));
    out.firstForecast = out.points.size();
    if (forecastDays > 0)
    {
        out.forecast = MakeForecast(record, country, settings, decisions, forecastDays);
        for (const auto& d : out.forecast.days)
            out.points.push_back(PointOf(d.day, d.cases, d.economy, d.adm, d.capacityEffect, true));
    }
    return out;
}

float PeakHospitalLoad(const PlayerInfo& record, const std::vector<AdmDecision>& decisions)
{
    float peak = 0.0f;
    for (const auto& p : GameDayPoints(record, decisions, 0))
    {
        // Days without a positive capacity are skipped, which also avoids dividing by zero. For
        // example, base 100 with effect 0.5 gives 150, so 150 critical cases are a load of 1.
        float capacity = p.Value(HistoryMetric::Capacity);
        if (capacity > 0.0f)
            peak = std::max(peak, p.Value(HistoryMetric::CriticalCases) / capacity);
    }
    return peak;
}

} // namespace game::Insight
