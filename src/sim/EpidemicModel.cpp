// The epidemic model of CountryExtensions. Every count and rate is a float and every operation
// is rounded to float on its own, in the association written here (the build forbids contraction).
#include "sim/CountryExtensions.h"

#include "platform/Log.h"
#include "platform/Numeric.h"
#include "platform/core/Utilities.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game::CountryExtensions
{
namespace
{
// Holds the hook behind a function-local static, which is built on first use, so the setter works
// even during another unit's static initialisation. The setter and IsActiveCountry share this one
// object through the reference.
std::function<std::optional<std::string>()>& SelectedCountrySource()
{
    static std::function<std::optional<std::string>()> source;
    return source;
}

std::function<const CountryInfoLogSettings*()>& CaseLogSource()
{
    static std::function<const CountryInfoLogSettings*()> source;
    return source;
}

// Only logs. The caller has to return an empty optional itself, which the public functions pass on
// as their failure result.
void DataError(const Country& country, std::string_view what)
{
    platform::Log::Error("Epidemic model: country '{}': {}", country._id, what);
}

// Subtracts phase lengths from the day until the rest turns negative. With lengths 5 and 10, days
// 0 to 4 are phase 0 and day 5 leaves a rest of 0, so it moves on to phase 1. A negative day lands
// in the first phase, and a phase of length 0 is passed over.
std::optional<PandemiPhaseType> PhaseOfDay(const Country& country, int32_t day)
{
    const auto& lengths = country.pandemiInfo.phaseDayCount;
    // 64 bits, because subtracting several int32 lengths from an int32 day could overflow 32.
    int64_t rest = day;
    for (int32_t i = 0;; ++i)
    {
        if (static_cast<size_t>(i) >= lengths.size())
        {
            DataError(country,
                      fmt::format("phaseDayCount has {} entries, phase {} is needed", lengths.size(), i));
            return std::nullopt;
        }
        int32_t length = lengths[static_cast<size_t>(i)];
        // The last phase has no end: every later day belongs to it, whatever its length. Its entry
        // must still exist, as the size check above comes first.
        if (i + 1 >= kPandemiPhaseTypeCount)
            return static_cast<PandemiPhaseType>(i);
        rest -= length;
        if (rest < 0)
            return static_cast<PandemiPhaseType>(i);
    }
}

// Days from the start date to `date`; none (logged) without a start date.
std::optional<int32_t> DaysFromStart(const Country& country, const KDateTime& date)
{
    auto span = PassedTime(country, date);
    if (!span)
        return std::nullopt;
    return static_cast<int32_t>(span->count());
}

// The record of a day before the outbreak: only identity, day, date and phase are set, and the
// counts keep the defaults of CountryCaseInfo.
CountryCaseInfo EmptyRecord(const Country& country, int32_t day, const KDateTime& date,
                            PandemiPhaseType phase)
{
    CountryCaseInfo r;
    r._id = country._id;
    r.day = day;
    r.date = date;
    r.phaseType = phase;
    return r;
}

// The outbreak begins with exactly one case, which is total, active and the day's increment at
// once. The later days multiply the last total by a rate, so a start of zero would never grow.
std::optional<CountryCaseInfo> StartRecord(const Country& country, PandemiPhaseType phase,
                                           const PandemiSettings& settings)
{
    const PandemiPhase* p = settings.FindPhase(phase);
    if (!p)
    {
        DataError(country, fmt::format("the pandemic settings have no phase {}", ToString(phase)));
        return std::nullopt;
    }
    CountryCaseInfo r;
    r._id = country._id;
    r.day = 0;
    r.date = country.pandemiInfo.startDate;
    r.phaseType = phase;
    r.increaseRate = p->startRatio;
    r.totalCaseCount = 1.0f;
    r.activeCaseCount = 1.0f;
    r.totalCaseIncrement = 1.0f;
    return r;
}

// The smaller of two floats; NaN when either is NaN.
float MinOrNaN(float a, float b)
{
    // A comparison with NaN is false, so a NaN in either argument gets past this line; a is then
    // tested by name, and a NaN in b comes out of the final return.
    if (a < b)
        return a;
    if (std::isnan(a))
        return a;
    return b;
}

// What the two models have in common before the day's growth: the last record, the next day and
// date, the phase, and the early records of a day before or on the start.
struct DayStart
{
    // Points into the caller's history, so it is valid only while that history is neither changed
    // nor destroyed.
    const CountryCaseInfo* last = nullptr;
    int32_t currentDay = 0;
    PandemiPhaseType phaseType = PandemiPhaseType::INCUBATION;
    KDateTime nextDate;
    std::optional<CountryCaseInfo> early; // the record of a date before or on the start
};

// Has three outcomes: an empty optional for bad data (already logged), a DayStart with `early`
// set, which is the finished record of the day, or one without it, for which the caller must
// compute the growth and call FinishDay.
template <typename History>
std::optional<DayStart> BeginDay(const Country& country, const History& previousDatas,
                                 const PandemiSettings& settings)
{
    if (previousDatas.empty())
    {
        DataError(country, "the case history is empty");
        return std::nullopt;
    }
    DayStart s;
    s.last = &previousDatas.back();
    if (!s.last->date)
    {
        DataError(country, fmt::format("the case record of day {} has no date", s.last->day));
        return std::nullopt;
    }
    // Adding in unsigned arithmetic makes the largest int32 day wrap around instead of being a
    // signed overflow, which is undefined behaviour.
    s.currentDay = static_cast<int32_t>(static_cast<uint32_t>(s.last->day) + 1u);
    s.nextDate = s.last->date->AddDays(1);
    auto phase = PhaseOfDay(country, s.currentDay);
    if (!phase)
        return std::nullopt;
    s.phaseType = *phase;
    auto t = DaysFromStart(country, s.nextDate);
    if (!t)
        return std::nullopt;
    // The date decides here, not the day counter: the early record takes its day number from its
    // distance to the start date. The start date itself gives the one-case record, and only later
    // dates go through the growth steps.
    if (*t < 0)
        s.early = EmptyRecord(country, *t, s.nextDate, s.phaseType);
    else if (*t == 0)
    {
        s.early = StartRecord(country, s.phaseType, settings);
        if (!s.early)
            return std::nullopt;
    }
    return s;
}

// The two overloads let the model templates run on either history type. Both want the first record
// of a day, and a null result means that the day is not in the history.
const CountryCaseInfo* FindFirstOfDay(const CaseHistory& history, int64_t day)
{
    return history.FirstOfDay(day);
}

const CountryCaseInfo* FindFirstOfDay(const std::vector<CountryCaseInfo>& history, int64_t day)
{
    for (const auto& r : history)
        if (r.day == day)
            return &r;
    return nullptr;
}

// The death, recovery and critical-case steps of both models.
template <typename History>
CountryCaseInfo FinishDay(const Country& country, const History& previousDatas,
                          const PandemiSettings& settings, const DayStart& s, float increaseRate,
                          float totalCaseIncrement, int64_t recoveryDay)
{
    // The counts of the last record are copied up front, and the increments below are differences
    // against them.
    const CountryCaseInfo& last = *s.last;
    const float a = last.totalCaseCount;
    const float b = last.deathCount;
    const float lastRecovery = last.recoveryCount;
    const float crit = CriticalRatio(country, settings);

    CountryCaseInfo r;
    r._id = country._id;
    r.day = s.currentDay;
    r.date = s.nextDate;
    r.phaseType = s.phaseType;
    r.increaseRate = increaseRate;
    r.totalCaseIncrement = totalCaseIncrement;
    r.totalCaseCount = a + totalCaseIncrement;

    const float health = static_cast<float>(country.stats.healthCareLevel);
    const float healthFactor = 1.0f - settings.deathRatePerHealthCareLevel * health;
    const float criticalNew = totalCaseIncrement * crit;
    const float penalty = country.pandemiInfo.deathRatioPenalty + 1.0f;
    // Deaths come from the day's new critical cases, not from all active ones. With 100 new cases,
    // a critical ratio of 0.1, a rate of 0.1 per level, level 5 and no penalty: 100 × 0.1 = 10
    // critical, times 1 - 0.5 gives 5 deaths.
    r.deathIncrement = (healthFactor * criticalNew) * penalty;
    r.deathCount = b + r.deathIncrement;

    // Whoever was infected by the day recoveryDay days ago and had not died by then counts as
    // recovered now. On day 20 with 14 recovery days, this reads the record of day 6.
    const CountryCaseInfo* old =
        FindFirstOfDay(previousDatas, static_cast<int64_t>(s.currentDay) - recoveryDay);
    const float oldTotal = old ? old->totalCaseCount : 0.0f;
    const float oldDeath = old ? old->deathCount : 0.0f;
    // The count is taken afresh from the old record, not added up day by day, so a shorter
    // recovery time takes effect at once. Before recoveryDay days have passed nobody has
    // recovered; the test also keeps records with negative day numbers out.
    r.recoveryCount = s.currentDay < recoveryDay ? 0.0f : oldTotal - oldDeath;

    r.activeCaseCount = (r.totalCaseCount - r.deathCount) - r.recoveryCount;
    r.criticalCaseCount = crit * r.activeCaseCount;
    // Yesterday's active cases are worked out again from the three counts and weighted with
    // today's critical ratio, so the increment compares both days on the same ratio.
    const float lastActive = (a - b) - lastRecovery;
    r.criticalCaseIncrement = r.criticalCaseCount - lastActive * crit;
    r.recoveryIncrement = r.recoveryCount - lastRecovery;
    PrintLog(r, LogType::Log);
    return r;
}

// The model driven by phases: growth follows the settings of the day's phase and takes no account
// of difficulty or the player's decisions.
template <typename History>
std::optional<CountryCaseInfo> NextDayPhaseModel(const Country& country, const History& previousDatas,
                                                 const PandemiSettings& settings)
{
    auto s = BeginDay(country, previousDatas, settings);
    if (!s)
        return std::nullopt;
    if (s->early)
        return s->early;
    const PandemiPhase* phase = settings.FindPhase(s->phaseType);
    if (!phase)
    {
        DataError(country, fmt::format("the pandemic settings have no phase {}", ToString(s->phaseType)));
        return std::nullopt;
    }
    auto ratio = GetPhaseCompleteRatio(country, s->currentDay);
    if (!ratio)
        return std::nullopt;
    // The rate moves in a straight line from the phase's start ratio to its end ratio. With 0.2,
    // 0.4 and a completion of 0.5 it is 0.3, so a last total of 1000 grows by 300.
    const float increaseRate = phase->startRatio + (phase->endRatio - phase->startRatio) * *ratio;
    const float totalCaseIncrement = s->last->totalCaseCount * increaseRate;
    const int64_t recoveryDay =
        static_cast<int64_t>(settings.minRecoveryDay) + country.pandemiInfo.recoveryDayPenalty;
    return FinishDay(country, previousDatas, settings, *s, increaseRate, totalCaseIncrement, recoveryDay);
}

// The model with the player's influence: it differs from the phase model in the source of the
// growth and in the recovery time. The phase is still worked out by BeginDay, so phaseDayCount is
// needed here too, although it does not affect the growth.
template <typename History>
std::optional<CountryCaseInfo> NextDayActiveModel(const Country& country, const History& previousDatas,
                                                  const PandemiSettings& settings, GameDifficulty difficulty,
                                                  float pmEffect, int32_t upgratedRecoveryLevel)
{
    auto s = BeginDay(country, previousDatas, settings);
    if (!s)
        return std::nullopt;
    if (s->early)
        return s->early;
    auto growth =
        ActiveCountryGrowth(country, s->currentDay, s->last->totalCaseCount, settings, difficulty, pmEffect);
    if (!growth)
        return std::nullopt;
    // Each bought level takes one day off: a minimum of 14, 2 levels and a penalty of 1 give 13.
    // The first cast makes the whole sum 64-bit, so extreme values cannot overflow.
    const int64_t recoveryDay = (static_cast<int64_t>(settings.minRecoveryDay) - upgratedRecoveryLevel) +
                                country.pandemiInfo.recoveryDayPenalty;
    return FinishDay(country, previousDatas, settings, *s, growth->increaseRate, growth->increment,
                     recoveryDay);
}

std::string CommaText(float value)
{
    return platform::Utilities::ToCommaFormatString(platform::FloatToInt32(value));
}

std::string SignedCommaText(float value)
{
    return platform::Utilities::ToCommaFormatStringWithSign(platform::FloatToInt32(value));
}
} // namespace

// Negative for a date before the start; a missing start date is logged and gives no result.
std::optional<std::chrono::days> PassedTime(const Country& country, const KDateTime& date)
{
    if (!country.pandemiInfo.startDate)
    {
        DataError(country, "pandemiInfo.startDate is missing");
        return std::nullopt;
    }
    return std::chrono::days{date.DaysSince(*country.pandemiInfo.startDate)};
}

std::optional<PandemiPhaseType> GetPhaseType(const Country& country, int32_t day)
{
    return PhaseOfDay(country, day);
}

std::optional<PandemiPhaseType> GetPhaseType(const Country& country, const KDateTime& date)
{
    auto days = DaysFromStart(country, date);
    if (!days)
        return std::nullopt;
    return GetPhaseType(country, *days);
}

// Makes the same walk as PhaseOfDay, so both agree on the phase for a given day. With lengths 5
// and 10, day 7 leaves 2, then -8, and -8 / 10 + 1 = 0.2: two of ten days done.
std::optional<float> GetPhaseCompleteRatio(const Country& country, int32_t day)
{
    const auto& lengths = country.pandemiInfo.phaseDayCount;
    int64_t rest = day;
    int32_t i = 0;
    // The body runs at least once, so i - 1 after the loop is the phase last subtracted, and its
    // length is the divisor.
    do
    {
        if (static_cast<size_t>(i) >= lengths.size())
        {
            DataError(country,
                      fmt::format("phaseDayCount has {} entries, phase {} is needed", lengths.size(), i));
            return std::nullopt;
        }
        rest -= lengths[static_cast<size_t>(i)];
        ++i;
    } while (i < kPandemiPhaseTypeCount && rest >= 0);
    // The rest fits an int32 for every day and length of int32 range summed over seven phases
    // except in absurd data; the float conversion rounds it either way.
    const float r = static_cast<float>(rest) / static_cast<float>(lengths[static_cast<size_t>(i - 1)]) + 1.0f;
    // Reached by days beyond the last phase, where the rest is still zero or more. Within a phase
    // the ratio stays below 1: the last of ten days gives 0.9.
    if (r > 1.0f)
        return 1.0f;
    // A day before the start would come out negative: day -3 with a first length of 5 gives -8 / 5
    // + 1 = -0.6.
    if (r < 0.0f)
        return 0.0f;
    return r; // NaN passes
}

std::optional<float> GetPhaseCompleteRatio(const Country& country, const KDateTime& date)
{
    auto days = DaysFromStart(country, date);
    if (!days)
        return std::nullopt;
    return GetPhaseCompleteRatio(country, *days);
}

// Each age group's share of the population is weighted with that group's critical ratio. Shares of
// 0.6, 0.2 and 0.2 with ratios of 0.05, 0.01 and 0.2 give 0.03 + 0.002 + 0.04 = 0.072.
float CriticalRatio(const Country& country, const PandemiSettings& settings)
{
    const auto& d = country.stats.demography;
    const float adult = d.adultRatio * settings.adultCriticalRatio;
    const float teen = d.teenRatio * settings.teenCriticalRatio;
    const float elder = d.elderRatio * settings.elderCriticalRatio;
    return (adult + teen) + elder;
}

// The rate falls or rises in a line from the difficulty's start speed to the common end speed.
// Start 0.3, end 0.1 and spreadDay 100 give 0.2 on day 50; a last total of 1000 grows by 200
// uninfluenced, and a pmEffect of -0.25 makes that 150.
std::optional<ActiveGrowth> ActiveCountryGrowth(const Country& country, int32_t currentDay, float lastTotal,
                                                const PandemiSettings& settings, GameDifficulty difficulty,
                                                float pmEffect)
{
    if (!settings.activeCountrySettings)
    {
        DataError(country, "the pandemic settings have no activeCountrySettings");
        return std::nullopt;
    }
    const auto& acs = *settings.activeCountrySettings;
    auto index = static_cast<int64_t>(ToInt(difficulty));
    // The difficulty's stored integer is the position in spreadStartSpeeds, so the list needs an
    // entry for each difficulty in use; DOOMSDAY needs a fifth.
    if (index < 0 || static_cast<size_t>(index) >= acs.spreadStartSpeeds.size())
    {
        DataError(country, fmt::format("spreadStartSpeeds has {} entries, difficulty {} is needed",
                                       acs.spreadStartSpeeds.size(), index));
        return std::nullopt;
    }
    float start = acs.spreadStartSpeeds[static_cast<size_t>(index)];
    // The country's factor scales only the start speed; the end speed is the same for every
    // country.
    if (country.pandemiInfo.spreadSpeedFactor)
        start = start * *country.pandemiInfo.spreadSpeedFactor;
    // The cap keeps the rate at the end speed once spreadDay has passed. MinOrNaN lets a NaN
    // through, such as 0 / 0, instead of turning it into a full progress of 1.
    const float progress = MinOrNaN(static_cast<float>(currentDay) / acs.spreadDay, 1.0f);
    ActiveGrowth g;
    g.increaseRate = start - (start - acs.spreadEndSpeed) * progress;
    g.uninfluenced = lastTotal * g.increaseRate;
    // pmEffect changes only the increment: 0 leaves it as it is and -1 stops new cases. The
    // increaseRate that goes into the record stays the rate without this effect.
    g.increment = (pmEffect + 1.0f) * g.uninfluenced;
    return g;
}

// An empty selection counts as none, so a country with an empty id is never active.
bool IsActiveCountry(const Country& country, std::optional<std::string_view> selectedCountryId)
{
    return selectedCountryId && !selectedCountryId->empty() && *selectedCountryId == country._id;
}

// Asks the hook on every call, so a changed selection counts at once; without a hook or a
// selection no country is active.
bool IsActiveCountry(const Country& country)
{
    const auto& source = SelectedCountrySource();
    if (!source)
        return false;
    auto selected = source();
    if (!selected)
        return false;
    return IsActiveCountry(country, std::string_view(*selected));
}

void SetSelectedCountrySource(std::function<std::optional<std::string>()> source)
{
    SelectedCountrySource() = std::move(source);
}

// Simulates from the outbreak up to the date, because each day needs the one before it and
// recovery looks back further still. The work therefore grows with the distance from the start
// date, and the first day that fails ends the whole calculation without a result.
std::optional<CountryCaseInfo> CalculateCase(const Country& country, const KDateTime& date,
                                             const PandemiSettings& settings)
{
    auto startType = GetPhaseType(country, 0);
    if (!startType)
        return std::nullopt;
    auto passed = PassedTime(country, date);
    if (!passed)
        return std::nullopt;
    const auto t = static_cast<double>(passed->count());
    // Before the outbreak there is nothing to simulate: the record carries the negative day number
    // and the phase of day 0, and is not logged.
    if (t < 0)
        return EmptyRecord(country, platform::DoubleToInt32(t), date, *startType);

    auto start = StartRecord(country, *startType, settings);
    if (!start)
        return std::nullopt;
    PrintLog(*start, LogType::Log);
    CaseHistory history;
    // The cap limits only the memory reserved up front; a longer run still grows the vector-like
    // history as it goes.
    history.reserve(static_cast<size_t>(std::min(t, 65536.0)) + 1);
    history.push_back(std::move(*start));
    // The start record is day 0, so a date three days later takes three steps and leaves four
    // records. On the start date itself the loop does not run.
    for (int64_t k = 1; t >= static_cast<double>(k); ++k)
    {
        auto next = CalculateNextDayCase(country, history, settings);
        if (!next)
            return std::nullopt;
        history.push_back(std::move(*next));
    }
    CountryCaseInfo result = history.back();
    // The requested day is logged once more at warning level, which sets it apart from the days
    // logged on the way there.
    PrintLog(result, LogType::Warning);
    return result;
}

std::optional<CountryCaseInfo> CalculateNextDayCase(const Country& country, const CaseHistory& previousDatas,
                                                    const PandemiSettings& settings)
{
    return NextDayPhaseModel(country, previousDatas, settings);
}

std::optional<CountryCaseInfo> CalculateNextDayCase(const Country& country,
                                                    const std::vector<CountryCaseInfo>& previousDatas,
                                                    const PandemiSettings& settings)
{
    return NextDayPhaseModel(country, previousDatas, settings);
}

std::optional<CountryCaseInfo> CalculateMyNextDayCase(const Country& country,
                                                      const CaseHistory& previousDatas,
                                                      const PandemiSettings& settings,
                                                      GameDifficulty difficulty, float pmEffect,
                                                      int32_t upgratedRecoveryLevel)
{
    return NextDayActiveModel(country, previousDatas, settings, difficulty, pmEffect, upgratedRecoveryLevel);
}

std::optional<CountryCaseInfo> CalculateMyNextDayCase(const Country& country,
                                                      const std::vector<CountryCaseInfo>& previousDatas,
                                                      const PandemiSettings& settings,
                                                      GameDifficulty difficulty, float pmEffect,
                                                      int32_t upgratedRecoveryLevel)
{
    return NextDayActiveModel(country, previousDatas, settings, difficulty, pmEffect, upgratedRecoveryLevel);
}

// Puts the enabled parts together in a fixed order behind the id, which is always there. An empty
// filter lets every country through; otherwise a country not listed gives no line at all.
std::optional<std::string> CaseLogLine(const CountryCaseInfo& result, const CountryInfoLogSettings& settings)
{
    const auto& filter = settings.filterCountries;
    if (!filter.empty() && std::find(filter.begin(), filter.end(), result._id) == filter.end())
        return std::nullopt;
    std::string line = result._id;
    if (settings.showDay)
        line += fmt::format(" day: {}", result.day);
    if (settings.showDate)
        line += fmt::format(" [{}]", result.date ? result.date->ToString() : std::string());
    if (settings.showTotalCaseCount)
        line += " total case: " + CommaText(result.totalCaseCount);
    if (settings.showTotalCaseIncrement)
        line += " (" + SignedCommaText(result.totalCaseIncrement) + ")";
    if (settings.showIncreaseRate)
    {
        // A rate of 0.25 is written as " (+ %25.00)"; the plus is fixed text and does not depend
        // on the sign.
        const float percent = result.increaseRate * 100.0f;
        line += fmt::format(" (+ %{:.2f})", static_cast<double>(percent));
    }
    if (settings.showPhaseType)
        line += fmt::format(" [{}]", ToString(result.phaseType));
    if (settings.showDeathCount)
        line += " death: " + CommaText(result.deathCount);
    if (settings.showDeathIncrement)
        line += " (" + SignedCommaText(result.deathIncrement) + ")";
    if (settings.showRecoveryCount)
        line += " recovery: " + CommaText(result.recoveryCount);
    if (settings.showRecoveryIncrement)
        line += " (" + SignedCommaText(result.recoveryIncrement) + ")";
    if (settings.showActiveCaseCount)
        line += " active case: " + CommaText(result.activeCaseCount);
    if (settings.showCriticalCaseCount)
        line += " critical case: " + CommaText(result.criticalCaseCount);
    return line;
}

// Without a hook, or when the hook returns null, logging is off. The settings are fetched anew for
// each record and the pointer is not kept after the call.
void PrintLog(const CountryCaseInfo& result, LogType logType)
{
    const auto& source = CaseLogSource();
    // Assert has no output of its own and is dropped before the hook is called.
    if (!source || logType == LogType::Assert)
        return;
    const CountryInfoLogSettings* settings = source();
    if (!settings)
        return;
    auto line = CaseLogLine(result, *settings);
    if (!line)
        return;
    switch (logType)
    {
    case LogType::Error:
    case LogType::Exception:
        platform::Log::Error(*line);
        break;
    case LogType::Warning:
        platform::Log::Warning(*line);
        break;
    default:
        platform::Log::Info(*line);
        break;
    }
}

void SetCaseLogSource(std::function<const CountryInfoLogSettings*()> source)
{
    CaseLogSource() = std::move(source);
}

} // namespace game::CountryExtensions
