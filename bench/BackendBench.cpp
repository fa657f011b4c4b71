// Local backend cost on the shipped world roster: one day step forward and one back, through the
// real FakeNetwork in a headless game scene, on a game at day 10 against one at day 730.
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "screens/decision/DecisionPanelController.h"
#include "screens/economical/EconomicalPanelController.h"
#include "state/DebugLogging.h"
#include "state/GameOptions.h"
#include "state/PlayerInfo.h"
#include "state/PlayerInfoSystem.h"
#include "state/PreferenceSaveLoadUtils.h"
#include "state/SaveFormat.h"
#include "state/backend/FakeNetwork.h"
#include "state/world/WorldStatPanelController.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using namespace game;

constexpr float kFrame = 1.0f / 60.0f;

// A missing resource, text that is not JSON and JSON without a countryNames member all end in an
// empty list, so GameAtDay needs just one test on the names.
std::vector<std::string> ShippedRoster()
{
    auto text = platform::Resources::LoadText("Data/CountryRoster");
    if (!text)
        return {};
    // The last argument turns parse exceptions off. Bad text gives a discarded value, for which
    // is_object() is false, so the loop below is skipped.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    std::vector<std::string> names;
    if (json.is_object() && json.contains("countryNames"))
        for (const auto& n : json["countryNames"])
            if (n.is_string())
                names.push_back(n.get<std::string>());
    return names;
}

// Runs frames until the task leaves its pending state, 100 at most (about 1.7 s of game time). A
// task still pending, or one that ended without completing, gives false.
template <typename T> bool Finish(const platform::Task<T>& task)
{
    for (int i = 0; i < 100 && task.IsPending(); ++i)
        platform::Engine::Frame(kFrame);
    return task.IsCompleted();
}

// A game scene on the shipped roster with a game of `days` days; null when it cannot be set up.
FakeNetwork* GameAtDay(int days, size_t& countryCount)
{
    platform::Engine::Reset();
    platform::Random::Seed(1);
    platform::PreferenceStore::SetCurrent(std::make_unique<platform::MemoryPreferenceStore>());
    auto names = ShippedRoster();
    FakeNetwork* network = nullptr;
    WorldStatPanelController* table = nullptr;
    EconomicalPanelController* economy = nullptr;
    PlayerInfoSystem* system = nullptr;
    // The builder captures the locals by reference, so it has to run before this function returns.
    // LoadSceneNow runs it and fills the pointers that the code below dereferences.
    platform::SceneManager::RegisterScene(
        "GameScene",
        [&](platform::Scene& s)
        {
            auto* backend = s.CreateObject("Backend");
            backend->AddComponent<PreferenceSaveLoadUtils>();
            network = backend->AddComponent<FakeNetwork>();
            system = backend->AddComponent<PlayerInfoSystem>();
            table = s.CreateObject("World")->AddComponent<WorldStatPanelController>();
            table->countryNames = names;
            s.CreateObject("Decisions")->AddComponent<DecisionPanelController>();
            economy = s.CreateObject("Economy")->AddComponent<EconomicalPanelController>();
        });
    platform::SceneManager::LoadSceneNow("GameScene");
    // Waits up to 6000 frames, 100 s of game time, for a country per roster name and for the
    // economy settings.
    for (int i = 0; i < 6000 && (table->countries.size() < names.size() || !economy->countrySettings); ++i)
        platform::Engine::Frame(kFrame);
    // The empty roster is tested on its own: with no names the size test passes at once, and
    // front() below would be called on an empty list.
    if (names.empty() || table->countries.size() < names.size() || !economy->countrySettings)
        return nullptr;
    if (!Finish(system->CreateNewPlayerInfo(table->countries.front()._id)))
        return nullptr;
    // Each day is finished before the next is asked for, so the history grows strictly one day at
    // a time.
    for (int d = 0; d < days; ++d)
        if (!Finish(network->GoNextDay(DecisionEffect{}, 0.0f)))
            return nullptr;
    countryCount = table->countries.size();
    return network;
}

void BM_BackendDayForwardAndBack(benchmark::State& state)
{
    size_t countries = 0;
    FakeNetwork* network = GameAtDay(static_cast<int>(state.range(0)), countries);
    if (!network)
    {
        state.SkipWithError("the shipped roster could not be loaded");
        return;
    }
    for (auto _ : state)
    {
        // Every step forward is paired with a step back, so the history stays near its starting
        // length however many iterations the library chooses.
        auto forward = network->GoNextDay(DecisionEffect{}, 0.0f);
        platform::Engine::Frame(kFrame);
        auto back = network->GoPreviousDay(1);
        platform::Engine::Frame(kFrame);
        // A task still pending here would carry its work into a later iteration and blur the
        // timing, so the run is given up.
        if (!forward.IsCompleted() || !back.IsCompleted())
        {
            state.SkipWithError("a step did not complete in one frame");
            break;
        }
    }
    state.counters["countries"] = static_cast<double>(countries);
    platform::Engine::Reset();
}
BENCHMARK(BM_BackendDayForwardAndBack)->Arg(10)->Arg(365)->Arg(730)->Unit(benchmark::kMicrosecond);

// The frame in which a day step of a 365-day game on the full roster autosaves into the SQLite store
// (the record's text made and handed to the store's writer thread), against the frame of the same day
// step without a save and against the commit done on the main thread, all in the same run: counters
// autosave/day_frame and sync_commit/day_frame. Manual time: only the frame (or the commit) is timed;
// going back a day and waiting for the writer are not.
void BM_AutosaveFrame(benchmark::State& state)
{
    const bool autosave = state.range(0) != 0;
    // As in the game, whose game manager is not in debug mode: saves do not log their text.
    SetDebugLoggingSource([] { return false; });
    auto dir =
        std::filesystem::temp_directory_path() / ("outbreak-bench-autosave-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    size_t countries = 0;
    FakeNetwork* network = GameAtDay(365, countries);
    if (!network)
    {
        state.SkipWithError("the shipped roster could not be loaded");
        return;
    }
    // The game made on the memory store goes on on the SQLite store the game uses.
    auto* store = new platform::SqlitePreferenceStore(dir / "prefs.sqlite3");
    platform::PreferenceStore::SetCurrent(std::unique_ptr<platform::PreferenceStore>(store));
    platform::SceneManager::ActiveScene()->CreateObject("Options")->AddComponent<GameOptionsManager>();
    GameOptions options;
    options.autosaveDays = autosave ? 1 : 0;
    GameOptionsManager::Instance()->SetOptions(options);
    store->Flush();
    std::vector<double> frames;
    std::vector<double> commits;
    for (auto _ : state)
    {
        auto forward = network->GoNextDay(DecisionEffect{}, 0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2)); // the step's 1 ms timer is due
        auto start = std::chrono::steady_clock::now();
        platform::Engine::Frame(kFrame);
        double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!forward.IsCompleted())
        {
            state.SkipWithError("the day step did not complete in its frame");
            break;
        }
        state.SetIterationTime(frame);
        frames.push_back(frame);
        store->Flush();
        // The same text committed on the main thread, for the comparison.
        auto commitStart = std::chrono::steady_clock::now();
        store->Write("BenchCommit", platform::PrefType::String, StoredGameText(network->lastLoaded.get()));
        store->Flush();
        commits.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - commitStart).count());
        auto back = network->GoPreviousDay(1);
        Finish(back);
    }
    auto median = [](std::vector<double> v)
    {
        if (v.empty())
            return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["countries"] = static_cast<double>(countries);
    state.counters["frame_ms"] = median(frames) * 1000.0;
    state.counters["sync_commit_ms"] = median(commits) * 1000.0;
    platform::Engine::Reset();
    platform::PreferenceStore::SetCurrent(std::make_unique<platform::MemoryPreferenceStore>());
    SetDebugLoggingSource({});
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AutosaveFrame)
    ->ArgName("autosave")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

} // namespace
