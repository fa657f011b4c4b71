// Analytics on the main thread: the cost of one event as the game logs it (the line is made and queued,
// a thread of its own writes it) against writing the same line to the file at once, with a flush, on the
// calling thread (the baseline a synchronous writer would put in the frame).
#include "platform/analytics/AnalyticsService.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
std::filesystem::path BenchFile(const char* name)
{
    auto dir =
        std::filesystem::temp_directory_path() / ("outbreak-bench-analytics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

const std::vector<platform::AnalyticsParameter> kParameters{{"AdmDecisionsOpened_V2", int64_t{42}}};

void BM_AnalyticsLogEventQueued(benchmark::State& state)
{
    auto& service = platform::AnalyticsService::Instance();
    auto file = BenchFile("queued.jsonl");
    service.SetFile(file);
    service.SetUserId("9b8e7278-fc3a-45a3-a46b-f59ce673db5f");
    service.SetAnalyticsCollectionEnabled(true);
    for (auto _ : state)
        service.LogEvent("AdmDecisionsDay", kParameters);
    // After the timed loop: the writer drains the queue.
    service.Flush();
    service.SetFile({});
    std::filesystem::remove_all(file.parent_path());
    state.SetItemsProcessed(state.iterations());
}
// A fixed count: the queue must not outgrow what the writer drains in a real game (a few events a second).
BENCHMARK(BM_AnalyticsLogEventQueued)->Iterations(20000);

void BM_AnalyticsWriteAtOnce(benchmark::State& state)
{
    auto file = BenchFile("direct.jsonl");
    for (auto _ : state)
    {
        std::string line = platform::AnalyticsService::EventLine(platform::AnalyticsService::UtcNow(),
                                                                 "9b8e7278-fc3a-45a3-a46b-f59ce673db5f",
                                                                 "AdmDecisionsDay", kParameters);
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << line << '\n';
        out.flush();
    }
    std::filesystem::remove_all(file.parent_path());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyticsWriteAtOnce)->Iterations(20000);
} // namespace
