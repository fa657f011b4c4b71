// The main menu's "is there a game to continue" on the one-year game of the autoplay tool (the full
// roster, 365 days, about 23 MB) in its SQLite store: from the stored game's marker (the text read
// from the store and hashed) against judging the parsed text, as the menu did before, in one run.
// Counters: marker_ms, parse_ms and ratio (the marker's time over the parse's).
#include "goal/GoalSupport.h"

#include "platform/PreferenceStore.h"
#include "state/StoredGameCheck.h"
#include "state/StoredGameMarker.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{

void BM_ContinueCheckFromMarker(benchmark::State& state)
{
    std::string error;
    auto made = goal::SaveStore(365, error);
    if (!made)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    auto copy = goal::CopyStore(*made, "continue-check");
    platform::PreferenceStore::SetCurrent(std::make_unique<platform::SqlitePreferenceStore>(copy));
    auto& store = platform::PreferenceStore::Current();
    // A store of the autoplay tool has its marker; the check then parses nothing.
    if (!game::StoredGameMarkerFor(store.GetString("USERDATA")))
    {
        state.SkipWithError("the autoplay store holds no marker of its game");
        return;
    }
    double marker = 0, parse = 0;
    for (auto _ : state)
    {
        auto start = goal::Clock::now();
        auto fromMarker = game::CheckTheStoredGame();
        auto middle = goal::Clock::now();
        auto parsed = game::CheckStoredGame(store.GetString("USERDATA"));
        auto end = goal::Clock::now();
        if (fromMarker.kind != game::StoredGameCheck::Kind::Playable || fromMarker.kind != parsed.kind)
            state.SkipWithError("the stored game is not one to continue");
        double m = std::chrono::duration<double>(middle - start).count();
        marker += m;
        parse += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(m);
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["marker_ms"] = marker / n * 1e3;
    state.counters["parse_ms"] = parse / n * 1e3;
    state.counters["ratio"] = marker / parse;
    platform::PreferenceStore::SetCurrent(std::make_unique<platform::MemoryPreferenceStore>());
}
BENCHMARK(BM_ContinueCheckFromMarker)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
