// Day-step goals on the full roster: the backend's GoNextDay and GoPreviousDay on a game of 730 days
// against one of 10 days (the real FakeNetwork in a headless game scene, each step completed in its
// frame), and the game scene's whole day step with its screens in the real window, on saves of 730 and
// 10 days made by the autoplay tool. Ratio: the long game's mean step over the short game's.
#include "goal/GameWindow.h"
#include "goal/GoalSupport.h"

#include "clock/TimeController.h"
#include "flow/GameEventManager.h"
#include "flow/GameManager.h"
#include "flow/GameSceneAssembly.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "sim/DataAssets.h"
#include "state/PlayerInfoSystem.h"
#include "state/backend/FakeNetwork.h"
#include "state/rules/EconomicalRules.h"
#include "state/world/WorldStatPanelController.h"

namespace
{
using namespace game;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSteps = 40;

template <typename T> bool Finish(const platform::Task<T>& task)
{
    for (int i = 0; i < 100 && task.IsPending(); ++i)
        platform::Engine::Frame(kFrame);
    return task.IsCompleted();
}

// The game scene's logic on the shipped roster (the one assembly; its game manager keeps the debug logs
// off) and a new game of the first country stepped `days` days; null when it cannot be set up.
FakeNetwork* GameAtDay(int days)
{
    platform::Engine::Reset();
    platform::Random::Seed(1);
    platform::PreferenceStore::SetCurrent(std::make_unique<platform::MemoryPreferenceStore>());
    auto names = LoadCountryRoster();
    GameSceneLogic logic;
    platform::SceneManager::RegisterScene("GameScene",
                                          [&](platform::Scene& s) { logic = BuildGameSceneLogic(s); });
    platform::SceneManager::LoadSceneNow("GameScene");
    FakeNetwork* network = logic.backend;
    WorldStatPanelController* table = logic.world;
    EconomicalRules* economy = logic.economy;
    PlayerInfoSystem* system = logic.playerInfo;
    // The steps timed are the backend's alone: the clock and the event draws stay out of them.
    logic.clock->PauseWithKey("goal");
    logic.events->SetEnabled(false);
    for (int i = 0; i < 6000 && (table->countries.size() < names.size() || !economy->countrySettings); ++i)
        platform::Engine::Frame(kFrame);
    if (names.empty() || table->countries.size() < names.size() || !economy->countrySettings)
        return nullptr;
    if (!Finish(system->CreateNewPlayerInfo(table->countries.front()._id)))
        return nullptr;
    for (int d = 0; d < days; ++d)
        if (!Finish(network->GoNextDay(DecisionEffect{}, 0.0f)))
            return nullptr;
    return network;
}

// Seconds of one backend step forward (forward true) or back, the other direction untimed, so the game
// keeps its length.
std::optional<double> MeanStep(int days, bool forward)
{
    FakeNetwork* network = GameAtDay(days);
    if (!network)
        return std::nullopt;
    double total = 0;
    for (int i = 0; i < kSteps; ++i)
    {
        auto start = goal::Clock::now();
        auto first = forward ? network->GoNextDay(DecisionEffect{}, 0.0f) : network->GoPreviousDay(1);
        bool done = Finish(first);
        total += std::chrono::duration<double>(goal::Clock::now() - start).count();
        if (!done ||
            !Finish(forward ? network->GoPreviousDay(1) : network->GoNextDay(DecisionEffect{}, 0.0f)))
            return std::nullopt;
    }
    platform::Engine::Reset();
    return total / kSteps;
}

void BackendStep(benchmark::State& state, bool forward, double limit)
{
    double shortTotal = 0, longTotal = 0;
    for (auto _ : state)
    {
        auto s = MeanStep(10, forward);
        auto l = MeanStep(730, forward);
        if (!s || !l)
        {
            state.SkipWithError("the shipped roster could not be loaded or a step failed");
            return;
        }
        shortTotal += *s;
        longTotal += *l;
        state.SetIterationTime(*l);
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["day10_ms"] = shortTotal / n * 1e3;
    state.counters["day730_ms"] = longTotal / n * 1e3;
    goal::Report(state, longTotal / shortTotal, limit);
}

void BackendGoNextDay(benchmark::State& state)
{
    BackendStep(state, true, 1.2);
}
void BackendGoPreviousDay(benchmark::State& state)
{
    BackendStep(state, false, 1.5);
}

// The game scene's day step in the window: the step asked as the time panel asks it, the frames until
// the new date is shown, each run, drawn and presented.
std::optional<double> SceneDayStep(int days, std::string& error)
{
    auto save = goal::SaveStore(days, error);
    if (!save)
        return std::nullopt;
    goal::GameWindow game(goal::CopyStore(*save, "daystep-" + std::to_string(days)));
    auto* system = PlayerInfoSystem::Instance();
    if (!game.Ready() || !system)
    {
        error = "the window did not open or the stored game did not load";
        return std::nullopt;
    }
    // Steps come only from here: the day clock is held and no event interrupts.
    if (auto* manager = GameManager::Instance())
        manager->DisableEvents(true);
    if (auto* clock = TimeController::Instance())
        clock->PauseWithKey("benchmark");
    double total = 0;
    for (int i = 0; i < kSteps; ++i)
    {
        bool changed = false;
        platform::ScopedListener<const KDateTime&> listen(system->OnDateChanged,
                                                          [&](const KDateTime&) { changed = true; });
        auto task = system->GoNextDay();
        double seconds = 0;
        for (int f = 0; f < 100 && !changed; ++f)
            seconds += game.Frame();
        seconds += game.Frame(); // the frame that shows the new day
        total += seconds;
        listen.Reset();
        auto back = system->GoPreviousDay(1);
        for (int f = 0; f < 100 && back.IsPending(); ++f)
            game.Frame();
        for (int f = 0; f < 3; ++f)
            game.Frame();
    }
    return total / kSteps;
}

void GameSceneDayStep(benchmark::State& state)
{
    if (!goal::HaveDisplay())
    {
        state.SkipWithError("no X server (make bench runs under xvfb-run)");
        return;
    }
    double shortTotal = 0, longTotal = 0;
    for (auto _ : state)
    {
        std::string error;
        auto s = SceneDayStep(10, error);
        auto l = s ? SceneDayStep(730, error) : std::nullopt;
        if (!s || !l)
        {
            state.SkipWithError(error.c_str());
            return;
        }
        shortTotal += *s;
        longTotal += *l;
        state.SetIterationTime(*l);
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["day10_ms"] = shortTotal / n * 1e3;
    state.counters["day730_ms"] = longTotal / n * 1e3;
    goal::Report(state, longTotal / shortTotal, 1.2);
}

BENCHMARK(BackendGoNextDay)
    ->Name("Goal/BackendGoNextDay730Over10")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BackendGoPreviousDay)
    ->Name("Goal/BackendGoPreviousDay730Over10")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GameSceneDayStep)
    ->Name("Goal/GameSceneDayStep730Over10")
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
