// Goals measured on the game started fresh, as a player starts it: the real program in a real
// 1920×1080 window with the software renderer, on a store that holds a one-year game, driven by a
// screen script that runs in real time (`--real-time`) and prints marks whose arrival is timed here.
#include "goal/GoalSupport.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kRuns = 5;

// The game with a screen script on a fresh copy of the one-year store; null when it cannot start.
std::unique_ptr<goal::Child> StartGame(benchmark::State& state, const std::string& name,
                                       const std::string& script)
{
    if (!goal::HaveDisplay())
    {
        state.SkipWithError("no X server (make bench runs under xvfb-run)");
        return nullptr;
    }
    std::string error;
    auto save = goal::SaveStore(365, error);
    if (!save)
    {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    fs::path store = goal::CopyStore(*save, name);
    fs::path file = goal::WriteScript(name, script);
    auto child = std::make_unique<goal::Child>(
        std::vector<std::string>{goal::GameProgram().string(), "--prefs", store.string(), "--software",
                                 "--window", "1920x1080", "--seed", "1", "--real-time", "--script",
                                 file.string(), "--screenshots", goal::ScratchDir().string()});
    if (!child->Started())
    {
        state.SkipWithError("the game could not be started");
        return nullptr;
    }
    return child;
}

// The first frame is on the window when the script's second command runs; the player presses a key
// in the next frame, which skips the splash; the menu counts once its Continue button is visible and
// can be clicked.
const char* kSkipSplash = R"(mark started
mark first-frame
press Space
wait-visible ContinueButton 20
expect-interactable ContinueButton
mark menu
)";

void StartSkippingSplash(benchmark::State& state, bool firstFrame)
{
    std::vector<double> times;
    for (auto _ : state)
    {
        auto game = StartGame(state, "start", kSkipSplash);
        if (!game)
            return;
        auto frame = game->WaitForLine("mark first-frame", 60);
        auto menu = frame ? game->WaitForLine("mark menu", 60) : std::nullopt;
        game->Stop();
        if (!frame || !menu)
        {
            state.SkipWithError("the game did not reach an interactive main menu");
            return;
        }
        double seconds = firstFrame ? *frame : *menu;
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    state.counters["mean_s"] = goal::Mean(times);
    state.counters["max_s"] = goal::Percentile(times, 1.0);
    goal::Report(state, goal::Mean(times), firstFrame ? 0.3 : 0.5);
}

void StartFirstFrame(benchmark::State& state)
{
    StartSkippingSplash(state, true);
}
void StartToMenuSkippingSplash(benchmark::State& state)
{
    StartSkippingSplash(state, false);
}

// Continue from the menu, then five seconds of the running game before the memory is read.
const char* kContinue = R"(mark started
press Space
wait-visible ContinueButton 20
click ContinueButton
wait-visible ManagementScreen 60
wait-real 5
mark steady
wait-real 60
)";

void ResidentAfterContinue(benchmark::State& state, bool peak)
{
    std::vector<double> values;
    for (auto _ : state)
    {
        auto game = StartGame(state, "continue", kContinue);
        if (!game)
            return;
        auto steady = game->WaitForLine("mark steady", 120);
        auto memory = steady ? goal::ReadMemory(game->Pid()) : std::nullopt;
        game->Stop();
        if (!memory)
        {
            state.SkipWithError("the game did not reach the management screen");
            return;
        }
        double mb = peak ? memory->peakMB : memory->residentMB;
        state.SetIterationTime(*steady);
        values.push_back(mb);
    }
    state.counters["max_MB"] = goal::Percentile(values, 1.0);
    goal::Report(state, goal::Mean(values), peak ? 200.0 : 150.0);
}

void ResidentSteady(benchmark::State& state)
{
    ResidentAfterContinue(state, false);
}
void ResidentPeak(benchmark::State& state)
{
    ResidentAfterContinue(state, true);
}

BENCHMARK(StartFirstFrame)
    ->Name("Goal/StartFirstFrame")
    ->UseManualTime()
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StartToMenuSkippingSplash)
    ->Name("Goal/StartToInteractiveMenuSkippingSplash")
    ->UseManualTime()
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ResidentSteady)
    ->Name("Goal/ResidentMBAfterContinueSteady")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kSecond);
BENCHMARK(ResidentPeak)
    ->Name("Goal/ResidentMBAfterContinuePeak")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kSecond);

} // namespace
