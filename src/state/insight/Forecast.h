// Forecast: the next days of the player's country at the current course: a copy of the player's part of
// the record stepped ahead with the day step's own functions, the decisions now in force kept as they are,
// the running event buffs ending on their dates, and no new events or actions. The record is not changed.
#pragma once

#include "sim/AdmDecision.h"
#include "sim/Country.h"
#include "sim/CountryCaseInfo.h"
#include "sim/EconomyRecords.h"
#include "sim/PandemiSettings.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace game
{
class PlayerInfo;
}

namespace game::Insight
{

struct ForecastDay
{
    int32_t day = 0; // index of the day's adm and money records
    CountryCaseInfo cases;
    EconomicalInfo economy;
    AdmInfo adm;
    // The capacity effect of that day (the decisions and the running capacity buffs) and the capacity
    // the game over check measures the critical cases against.
    float capacityEffect = 0.0f;
    float effectiveCapacity = 0.0f;
    bool healthCrashed = false;
    bool economyCrashed = false;
};

struct Forecast
{
    std::vector<ForecastDay> days; // tomorrow first
    // Days from today until the critical cases cross the capacity / the money falls below zero, when
    // that happens within the forecast.
    std::optional<int32_t> capacityReachedIn;
    std::optional<int32_t> moneyRunsOutIn;
};

// The forecast of `days` days after the record's last day; empty when the record cannot be stepped
// (no game, no case history of the player's country, a data error).
Forecast MakeForecast(const PlayerInfo& record, const Country& country, const PandemiSettings& settings,
                      const std::vector<AdmDecision>& decisions, int32_t days = 14);

// The capacity effect of a day: the decisions in force under its states plus the capacity buffs running
// on its date among the answers recorded by then.
float CapacityEffectOfDay(const PlayerInfo& record, const std::vector<AdmDecision>& decisions,
                          const AdmInfo& adm);

} // namespace game::Insight
