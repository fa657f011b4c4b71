#include "state/insight/Forecast.h"

#include "platform/Log.h"
#include "sim/EconomyRules.h"
#include "state/DayStep.h"
#include "state/PlayerInfo.h"
#include "state/insight/DecisionsInForce.h"

#include <exception>

namespace game::Insight
{

namespace
{
// The combined effect on the record's date: the decisions in force under the last adm record's states
// and the buffs running then (as the player info system computes it).
DecisionEffect CombinedEffect(const PlayerInfo& record, const std::vector<AdmDecision>& decisions,
                              const AdmInfo& adm, const KDateTime& date)
{
    std::vector<GE_Record> answered;
    for (const auto& r : record.gameEventHistory)
        if (r.date && *r.date <= date)
            answered.push_back(r);
    return SumOfEffects(DecisionsInForce(decisions, adm.decisionStates)) +
           DayStep::EventBuffEffect(answered, date);
}
} // namespace

float CapacityEffectOfDay(const PlayerInfo& record, const std::vector<AdmDecision>& decisions,
                          const AdmInfo& adm)
{
    if (!adm.date)
        return 0.0f;
    return CombinedEffect(record, decisions, adm, *adm.date).healthCapacityEffect;
}

Forecast MakeForecast(const PlayerInfo& record, const Country& country, const PandemiSettings& settings,
                      const std::vector<AdmDecision>& decisions, int32_t days)
{
    Forecast out;
    const CountryHistory* mine = record.FindCountryHistory(record.selectedCountryId);
    if (!record.HasGame() || !record.date || !mine || mine->olderCaseInfos.empty() ||
        record.admInfoHistory.empty() || record.economicalInfoHistory.empty())
        return out;

    // The player's part of the record: its country's history, today's adm and money records and the
    // answered events (for the buffs). The other countries do not touch the player's figures.
    PlayerInfo copy;
    copy.selectedCountryId = record.selectedCountryId;
    copy.difficulty = record.difficulty;
    copy.version = record.version;
    copy.countryHistories.push_back(*mine);
    copy.economicalInfoHistory.push_back(record.economicalInfoHistory.back());
    copy.admInfoHistory.push_back(record.admInfoHistory.back());
    copy.gameEventHistory = record.gameEventHistory;
    copy.date = record.date;
    const std::vector<Country> roster{country};
    const int32_t today = static_cast<int32_t>(record.economicalInfoHistory.size()) - 1;

    try
    {
        for (int32_t k = 1; k <= days; ++k)
        {
            // The day step's inputs as the player info system makes them on this date.
            const DecisionEffect combined =
                CombinedEffect(copy, decisions, copy.admInfoHistory.back(), *copy.date);
            const float caseBuff = DayStep::RunningBuffValue(
                copy.gameEventHistory, *copy.date, GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE);
            const float level = copy.economicalInfoHistory.back().upgratedRecoveryLevel;
            DayStep::Advance(copy, roster, settings, DayStep::StepEffect(combined, caseBuff), level,
                             combined);

            ForecastDay d;
            d.day = today + k;
            d.cases = copy.countryHistories.front().olderCaseInfos.back();
            d.economy = copy.economicalInfoHistory.back();
            d.adm = copy.admInfoHistory.back();
            d.capacityEffect = CapacityEffectOfDay(copy, decisions, d.adm);
            d.effectiveCapacity = d.economy.totalHealthCareCapacity * (d.capacityEffect + 1.0f);
            d.healthCrashed = EconomyRules::IsHealthSystemCrashed(
                d.cases.criticalCaseCount, d.economy.totalHealthCareCapacity, d.capacityEffect);
            d.economyCrashed = EconomyRules::IsEconomyCrashed(d.economy);
            if (d.healthCrashed && !out.capacityReachedIn)
                out.capacityReachedIn = k;
            if (d.economyCrashed && !out.moneyRunsOutIn)
                out.moneyRunsOutIn = k;
            out.days.push_back(std::move(d));
            // Only the last records are read by the next step.
            copy.economicalInfoHistory.erase(copy.economicalInfoHistory.begin());
            copy.admInfoHistory.erase(copy.admInfoHistory.begin());
        }
    }
    catch (const std::exception& e)
    {
        platform::Log::Warning("Forecast: stopped after {} days: {}", out.days.size(), e.what());
    }
    return out;
}

} // namespace game::Insight
