// Frame goals: the management screen of a one-year game at 1920×1080 in a real window with the
// software renderer, idle, with the world statistics panel open and with the history panel open (a
// year of critical cases against the capacity, the forecast and the day under the pointer); every frame is
// run, drawn and presented to the window as the game's loop does, for one game day (720 frames at 60 Hz, so
// the day step is among them). The ratio is the mean frame's share of 16.7 ms.
#include "goal/GameWindow.h"
#include "goal/GoalSupport.h"

#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "screens/insight/HistoryPanelController.h"
#include "state/world/WorldStatPanelController.h"

namespace
{

enum class Open
{
    Nothing,
    WorldStat,
    History,
};

void MeasureFrames(benchmark::State& state, Open open, double limit)
{
    if (!goal::HaveDisplay())
    {
        state.SkipWithError("no X server (make bench runs under xvfb-run)");
        return;
    }
    std::string error;
    auto save = goal::SaveStore(365, error);
    if (!save)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    goal::GameWindow game(goal::CopyStore(*save, "frames"));
    if (!game.Ready())
    {
        state.SkipWithError("the window did not open or the stored game did not load");
        return;
    }
    if (open == Open::History)
    {
        auto* history = platform::SceneManager::FindFirst<game::HistoryPanelController>();
        if (!history)
        {
            state.SkipWithError("the game scene has no history panel");
            return;
        }
        history->ShowPanelAnimated(game::Insight::HistoryMetric::CriticalCases);
        // The pointer rests over the chart, so the day card is drawn too.
        if (auto* chart = history->chart.get())
        {
            platform::Input::QueuePointerMove(
                chart->gameObject()->GetComponent<platform::RectTransform>()->WindowCenter());
        }
        for (int i = 0; i < 90; ++i)
            game.Frame();
    }
    if (open == Open::WorldStat)
    {
        auto* table = game::WorldStatPanelController::Instance();
        if (!table)
        {
            state.SkipWithError("the game scene has no world statistics panel");
            return;
        }
        table->ShowPanelAnimated();
        for (int i = 0; i < 90; ++i)
            game.Frame();
    }
    std::vector<double> frames;
    double presented = 0;
    for (auto _ : state)
    {
        double seconds = game.Frame();
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
        presented += game.LastPresentedPixels();
    }
    state.counters["mean_ms"] = goal::Mean(frames) * 1e3;
    state.counters["p50_ms"] = goal::Percentile(frames, 0.5) * 1e3;
    state.counters["p95_ms"] = goal::Percentile(frames, 0.95) * 1e3;
    state.counters["max_ms"] = goal::Percentile(frames, 1.0) * 1e3;
    state.counters["presented_share"] = presented / static_cast<double>(frames.size()) / (1920.0 * 1080.0);
    goal::Report(state, goal::Mean(frames) / goal::kFrameSeconds, limit);
}

void IdleManagementScreen(benchmark::State& state)
{
    MeasureFrames(state, Open::Nothing, 0.15);
}
void WorldStatPanelOpen(benchmark::State& state)
{
    MeasureFrames(state, Open::WorldStat, 0.25);
}
void HistoryPanelOpen(benchmark::State& state)
{
    MeasureFrames(state, Open::History, 0.25);
}

BENCHMARK(IdleManagementScreen)
    ->Name("Goal/IdleManagementScreenFrame1080Software")
    ->UseManualTime()
    ->Iterations(720)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WorldStatPanelOpen)
    ->Name("Goal/WorldStatPanelOpenFrame1080Software")
    ->UseManualTime()
    ->Iterations(720)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(HistoryPanelOpen)
    ->Name("Goal/HistoryPanelOpenFrame1080Software")
    ->UseManualTime()
    ->Iterations(720)
    ->Unit(benchmark::kMillisecond);

} // namespace
