// The epidemic model: the phase of a day, the progress through it, one day's next case record
// (phase model and the player's active-country model) and the replay of a course to a date.
// Pure functions of their arguments; data errors are logged and give no record.
#pragma once

#include "sim/CaseHistory.h"
#include "sim/Country.h"
#include "sim/CountryCaseInfo.h"
#include "sim/CountryInfoLogSettings.h"
#include "sim/PandemiSettings.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::CountryExtensions
{

// Time from the country's start date to `date`; none (logged) when the country has no start date.
std::optional<std::chrono::days> PassedTime(const Country& country, const KDateTime& date);

// The phase of a day: phase k covers the days from the sum of the first k lengths on; a negative
// day is INCUBATION, every day from the end of FALL on is DISSAPPEAR. None (logged) when
// phaseDayCount is shorter than the phase reached.
std::optional<PandemiPhaseType> GetPhaseType(const Country& country, int32_t day);
std::optional<PandemiPhaseType> GetPhaseType(const Country& country, const KDateTime& date);

// The fraction of the day's phase already passed, in [0, 1] (clamped; a zero-length phase can
// give NaN, which passes). None (logged) when phaseDayCount is shorter than the phase reached.
std::optional<float> GetPhaseCompleteRatio(const Country& country, int32_t day);
std::optional<float> GetPhaseCompleteRatio(const Country& country, const KDateTime& date);

// The critical ratio of the country: (adult × adultCritical + teen × teenCritical) + elder × elderCritical.
float CriticalRatio(const Country& country, const PandemiSettings& settings);

// The growth of the player's country on `currentDay` after a day with `lastTotal` cases: the rate
// falls from the difficulty's start speed (times the country's spreadSpeedFactor when it has one)
// to the end speed over spreadDay days; the new cases without any effect are lastTotal × rate, and
// with the decisions' and buffs' effect (pmEffect + 1) × that.
// The active-country model of the next day grows by exactly this. None (logged) on a data error.
struct ActiveGrowth
{
    float increaseRate = 0.0f;
    float uninfluenced = 0.0f;
    float increment = 0.0f;
};
std::optional<ActiveGrowth> ActiveCountryGrowth(const Country& country, int32_t currentDay, float lastTotal,
                                                const PandemiSettings& settings, GameDifficulty difficulty,
                                                float pmEffect);

// Whether the country is the player's: `selectedCountryId` present, not empty and equal to _id.
bool IsActiveCountry(const Country& country, std::optional<std::string_view> selectedCountryId);
// The same, asking the selected country source (the player info system); false without one.
bool IsActiveCountry(const Country& country);
// Where the thin IsActiveCountry reads the player's country from: none when no player record is
// loaded. An empty function removes the source.
void SetSelectedCountrySource(std::function<std::optional<std::string>()> source);

// The record of `date` replayed from the start record with the phase model (also for the
// player's country). None (logged) on a data error.
std::optional<CountryCaseInfo> CalculateCase(const Country& country, const KDateTime& date,
                                             const PandemiSettings& settings);

// The next day's record after the last of the history, phase model. None (logged) on a data
// error or an empty history. The CaseHistory form finds the recovery record through its index;
// the list form scans; both give the same record.
std::optional<CountryCaseInfo> CalculateNextDayCase(const Country& country, const CaseHistory& previousDatas,
                                                    const PandemiSettings& settings);
std::optional<CountryCaseInfo> CalculateNextDayCase(const Country& country,
                                                    const std::vector<CountryCaseInfo>& previousDatas,
                                                    const PandemiSettings& settings);

// The next day's record of the player's country: the growth rate falls from the difficulty's
// start speed to the end speed over spreadDay days, the decisions scale new cases by
// (pmEffect + 1) and each recovery level shortens the recovery time by a day.
std::optional<CountryCaseInfo> CalculateMyNextDayCase(const Country& country,
                                                      const CaseHistory& previousDatas,
                                                      const PandemiSettings& settings,
                                                      GameDifficulty difficulty, float pmEffect,
                                                      int32_t upgratedRecoveryLevel);
std::optional<CountryCaseInfo> CalculateMyNextDayCase(const Country& country,
                                                      const std::vector<CountryCaseInfo>& previousDatas,
                                                      const PandemiSettings& settings,
                                                      GameDifficulty difficulty, float pmEffect,
                                                      int32_t upgratedRecoveryLevel);

// The debug case log line of a record under these settings; none when the country is filtered out.
std::optional<std::string> CaseLogLine(const CountryCaseInfo& result, const CountryInfoLogSettings& settings);
// Writes the case log line at the level of `logType` (error and exception as errors, warning as a
// warning, log as information, assert not at all), only while the case log source gives settings.
void PrintLog(const CountryCaseInfo& result, LogType logType);
// Where PrintLog reads its settings from (the game manager): null while debug mode is off or
// there is no game manager. An empty function removes the source.
void SetCaseLogSource(std::function<const CountryInfoLogSettings*()> source);

} // namespace game::CountryExtensions
