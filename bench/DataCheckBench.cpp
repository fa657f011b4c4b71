// The data check on the shipped data: the part the game runs before its first scene (every file it
// cannot start without, read with the game's readers) against the whole of outbreak-tool validate,
// and against reading the same start-up files once as the scenes read them.
#include "content/DataCheck.h"
#include "flow/GameEventManagerData.h"
#include "l10n/Language.h"
#include "map/MapShapes.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "sim/DataAssets.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_DataCheckToStart(benchmark::State& state)
{
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    size_t problems = 0;
    for (auto _ : state)
        problems += game::CheckDataToStart().size();
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_DataCheckToStart)->Unit(benchmark::kMillisecond);

void BM_DataCheckWhole(benchmark::State& state)
{
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    size_t problems = 0;
    for (auto _ : state)
        problems += game::ValidateData().problems.size();
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_DataCheckWhole)->Unit(benchmark::kMillisecond);

// The baseline: the same start-up files loaded once the way the game's scenes load them.
void BM_DataLoadStartupFiles(benchmark::State& state)
{
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(game::LoadCountryRoster());
        benchmark::DoNotOptimize(game::LoadPandemiSettingsData());
        benchmark::DoNotOptimize(game::LoadCountrySettingsData());
        benchmark::DoNotOptimize(game::LoadAdmDecisionData());
        benchmark::DoNotOptimize(game::LoadGameEventData());
        benchmark::DoNotOptimize(game::LoadGameEventManagerData());
        benchmark::DoNotOptimize(game::LoadWorldMap());
        auto text = platform::Resources::TryLoadText("LanguageFiles/languageFile");
        benchmark::DoNotOptimize(game::LanguageList::Parse(text.value_or("{}")));
    }
}
BENCHMARK(BM_DataLoadStartupFiles)->Unit(benchmark::kMillisecond);
} // namespace
