// Epidemic model cost: a replay to day 730 against one to day 365, and one next-day step on a
// 730-day history against one on a 10-day history (the recovery lookup must not scan the history).
#include "sim/CountryExtensions.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace game;
namespace CE = game::CountryExtensions;

Country BenchCountry()
{
    Country c;
    c._id = "BENCH";
    c.stats.healthCareLevel = 5;
    c.stats.demography = {0.3f, 0.5f, 0.2f};
    c.pandemiInfo.startDate = KDateTime::FromString("01-01-2020");
    c.pandemiInfo.phaseDayCount = {10, 10, 10, 10, 10, 10, 10};
    return c;
}

PandemiSettings BenchSettings()
{
    PandemiSettings s;
    s.teenCriticalRatio = 0.01f;
    s.adultCriticalRatio = 0.05f;
    s.elderCriticalRatio = 0.2f;
    s.activeCountrySettings = ActiveCountryPandemiSettings{};
    return s;
}

template <typename History> History HistoryOfDays(const Country& c, const PandemiSettings& s, int days)
{
    History h;
    h.push_back(*CE::CalculateCase(c, *c.pandemiInfo.startDate, s));
    for (int d = 1; d < days; ++d)
        h.push_back(*CE::CalculateNextDayCase(c, h, s));
    return h;
}

void BM_SimReplayToDay(benchmark::State& state)
{
    auto c = BenchCountry();
    auto s = BenchSettings();
    auto date = c.pandemiInfo.startDate->AddDays(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CE::CalculateCase(c, date, s));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SimReplayToDay)->Arg(365)->Arg(730);

// One step on an indexed history (the backend's form) and on a plain list (scans for the record).
template <typename History> void BM_SimNextDayStep(benchmark::State& state)
{
    auto c = BenchCountry();
    auto s = BenchSettings();
    auto h = HistoryOfDays<History>(c, s, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CE::CalculateNextDayCase(c, h, s));
}
BENCHMARK_TEMPLATE(BM_SimNextDayStep, CaseHistory)->Arg(10)->Arg(730);
BENCHMARK_TEMPLATE(BM_SimNextDayStep, std::vector<CountryCaseInfo>)->Arg(10)->Arg(730);

void BM_SimMyNextDayStep(benchmark::State& state)
{
    auto c = BenchCountry();
    auto s = BenchSettings();
    auto h = HistoryOfDays<CaseHistory>(c, s, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CE::CalculateMyNextDayCase(c, h, s, GameDifficulty::HARD, -0.2f, 2));
}
BENCHMARK(BM_SimMyNextDayStep)->Arg(10)->Arg(730);

// The two ratios, each measured in one benchmark so that both sides share the same run and
// conditions: alternating rounds of the long and the short case, the ratio of their total times.
template <typename F> double Seconds(F&& f, int repeats)
{
    auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void BM_SimRatioReplay730Over365(benchmark::State& state)
{
    auto c = BenchCountry();
    auto s = BenchSettings();
    auto d365 = c.pandemiInfo.startDate->AddDays(365);
    auto d730 = c.pandemiInfo.startDate->AddDays(730);
    double shortTime = 0.0, longTime = 0.0;
    for (auto _ : state)
    {
        shortTime += Seconds([&] { benchmark::DoNotOptimize(CE::CalculateCase(c, d365, s)); }, 20);
        longTime += Seconds([&] { benchmark::DoNotOptimize(CE::CalculateCase(c, d730, s)); }, 20);
    }
    state.counters["ratio"] = longTime / shortTime;
    state.counters["limit"] = 2.3;
}
BENCHMARK(BM_SimRatioReplay730Over365)->Unit(benchmark::kMillisecond);

void BM_SimRatioStep730Over10(benchmark::State& state)
{
    auto c = BenchCountry();
    auto s = BenchSettings();
    auto h10 = HistoryOfDays<CaseHistory>(c, s, 10);
    auto h730 = HistoryOfDays<CaseHistory>(c, s, 730);
    double shortTime = 0.0, longTime = 0.0;
    for (auto _ : state)
    {
        shortTime += Seconds([&] { benchmark::DoNotOptimize(CE::CalculateNextDayCase(c, h10, s)); }, 2000);
        longTime += Seconds([&] { benchmark::DoNotOptimize(CE::CalculateNextDayCase(c, h730, s)); }, 2000);
    }
    state.counters["ratio"] = longTime / shortTime;
    state.counters["limit"] = 1.5;
}
BENCHMARK(BM_SimRatioStep730Over10)->Unit(benchmark::kMillisecond);
} // namespace
