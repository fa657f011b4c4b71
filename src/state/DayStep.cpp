/*
 * Moves a player record forward by one day in two stages: the new records are first built aside
 * from the last stored ones, then appended. The buffs summed from the answered events feed the
 * effect that the player's country is stepped with, while the other countries follow the global
 * settings alone. Failures are thrown during the first stage, before the record is touched.
 */
#include "state/DayStep.h"

#include "platform/Log.h"
#include "platform/Numeric.h"
#include "sim/CountryExtensions.h"
#include "sim/EconomyRules.h"
#include "state/PlayerInfo.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace game::DayStep
{

namespace
{
// Unwraps a calculation's result and turns an empty one into an exception naming the country and
// the calculation, so no step is ever queued without a record.
CountryCaseInfo Require(std::optional<CountryCaseInfo> record, const std::string& countryId, const char* what)
{
    if (!record)
        throw std::runtime_error(std::string(what) + " failed for country " + countryId);
    return std::move(*record);
}
} // namespace

float RunningBuffValue(const std::vector<GE_Record>& history, const KDateTime& date,
                       GE_DecisionEffectType type)
{
    // Amounts add up and do not compound: running buffs of 0.1 and 0.05 give 0.15. A 5-day buff
    // answered on 1 January ends on 6 January, so it counts up to and including 5 January.
    float sum = 0.0f;
    for (const auto& r : history)
        if (r.selectedDecision.effect == type && r.IsRunningBuffOn(date))
            sum = sum + r.selectedDecision.EffectAmount();
    return sum;
}

DecisionEffect EventBuffEffect(const std::vector<GE_Record>& history, const KDateTime& date)
{
    DecisionEffect e;
    e.pmEffect = RunningBuffValue(history, date, GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE);
    e.economicalEffect = 0.0f;
    e.healthCapacityEffect =
        RunningBuffValue(history, date, GE_DecisionEffectType::HEALTHCARE_CAPACITY_PERCENTAGE);
    return e;
}

DecisionEffect StepEffect(const DecisionEffect& combined, float caseBuff)
{
    // With a combined pmEffect of 0.3 that already holds a 0.1 buff, the result is 0.4; the other
    // two effects pass through unchanged.
    return {combined.pmEffect + caseBuff, combined.economicalEffect, combined.healthCapacityEffect};
}

void Advance(PlayerInfo& record, const std::vector<Country>& roster, const PandemiSettings& settings,
             const DecisionEffect& effect, float upgratedRecoveryLevel, const DecisionEffect& balanceEffect)
{
    if (!record.date)
        throw std::runtime_error("FakeNetwork GoNextDay: the record has no date");
    // The last record of both lists is read below, and back() on an empty vector is undefined.
    if (record.admInfoHistory.empty() || record.economicalInfoHistory.empty())
        throw std::runtime_error("FakeNetwork GoNextDay: the record has no adm or economical record");
    KDateTime nextDate = record.date->AddDays(1);
    int32_t level = platform::FloatToInt32(upgratedRecoveryLevel);

    // One country's finished result, held until every calculation has succeeded. Its pointers
    // refer into the record's histories and the roster, so neither list may grow or shrink while
    // steps are collected.
    struct Step
    {
        CountryHistory* history; // nullptr: a roster country the record has no history of
        const Country* country;
        CountryCaseInfo next;
    };
    std::vector<Step> steps;
    steps.reserve(roster.size());
    for (const auto& c : roster)
    {
        CountryHistory* history = record.FindCountryHistory(c._id);
        // An empty history has no last record to step from, so it is treated like a missing one.
        // Its pointer is still kept, so the new record goes into that history instead of a second
        // one with the same id.
        if (!history || history->olderCaseInfos.empty())
        {
            platform::Log::Warning("FakeNetwork GoNextDay: no case history of " + c._id +
                                   ", it starts with its replayed record of " + nextDate.ToString());
            steps.push_back(
                {history, &c,
                 Require(CountryExtensions::CalculateCase(c, nextDate, settings), c._id, "CalculateCase")});
            continue;
        }
        // Only the player's country feels the difficulty, the pmEffect and the recovery level.
        std::optional<CountryCaseInfo> next =
            CountryExtensions::IsActiveCountry(c, record.selectedCountryId)
                ? CountryExtensions::CalculateMyNextDayCase(c, history->olderCaseInfos, settings,
                                                            record.difficulty, effect.pmEffect, level)
                : CountryExtensions::CalculateNextDayCase(c, history->olderCaseInfos, settings);
        steps.push_back({history, &c, Require(std::move(next), c._id, "the day step")});
    }

    const AdmInfo& a = record.admInfoHistory.back();
    // Both new records are dated from the last adm record, not from the record's own date, which
    // serves only when that adm record has no date.
    KDateTime d = a.date ? a.date->AddDays(1) : nextDate;
    AdmInfo nextAdm = EconomyRules::NextAdmInfo(a, d);
    EconomicalInfo nextEconomy =
        EconomyRules::NextEconomicalInfo(record.economicalInfoHistory.back(), balanceEffect, d);

    record.date = nextDate;
    // The existing histories first: adding one may move the others.
    for (auto& step : steps)
        if (step.history)
            step.history->olderCaseInfos.push_back(std::move(step.next));
    // Growing countryHistories may reallocate it and leave the stored history pointers dangling;
    // by now they have all been used.
    for (auto& step : steps)
        if (!step.history)
        {
            CountryHistory added;
            added._id = step.country->_id;
            added.olderCaseInfos.push_back(std::move(step.next));
            record.countryHistories.push_back(std::move(added));
        }
    record.admInfoHistory.push_back(std::move(nextAdm));
    record.economicalInfoHistory.push_back(std::move(nextEconomy));
}

} // namespace game::DayStep
