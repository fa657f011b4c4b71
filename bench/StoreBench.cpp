// The main thread's part of a write to the SQLite preference store while another program holds the
// file's write lock, against the same write to a free store, in the same run (counter
// locked/free): the value is handed to the store's writer thread, so the lock costs the main thread
// nothing; the writer reports the lock later.
#include "platform/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Another process that takes the store's write lock and holds it until it is killed.
pid_t HoldLock(const std::filesystem::path& file)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    pid_t child = fork();
    if (child == 0)
    {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        char c = sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        for (;;)
            pause();
    }
    char c = 0;
    (void)!::read(ready[0], &c, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    return c == 'y' ? child : -1;
}

void BM_StoreWriteWhileLocked(benchmark::State& state)
{
    auto dir = std::filesystem::temp_directory_path() / ("outbreak-bench-lock-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string value(1 << 20, 's');
    double lockedSeconds = 0;
    double freeSeconds = 0;
    int rounds = 0;
    for (auto _ : state)
    {
        double round[2] = {0, 0};
        for (int locked = 0; locked < 2; ++locked)
        {
            auto file = dir / (locked ? "locked.sqlite3" : "free.sqlite3");
            {
                platform::SqlitePreferenceStore prepare(file);
                prepare.SetString("USERDATA", "old");
            }
            pid_t holder = locked ? HoldLock(file) : 0;
            if (holder < 0)
            {
                state.SkipWithError("the lock could not be taken");
                return;
            }
            platform::SqlitePreferenceStore::Options options;
            options.writerBusyTimeoutMs = 200;
            platform::SqlitePreferenceStore store(file, options);
            auto start = std::chrono::steady_clock::now();
            store.Write("USERDATA", platform::PrefType::String, value);
            round[locked] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            store.Flush();
            if (holder > 0)
            {
                ::kill(holder, SIGKILL);
                waitpid(holder, nullptr, 0);
            }
        }
        state.SetIterationTime(round[1]);
        lockedSeconds += round[1];
        freeSeconds += round[0];
        ++rounds;
    }
    if (rounds > 0)
    {
        state.counters["locked_ms"] = lockedSeconds / rounds * 1000.0;
        state.counters["free_ms"] = freeSeconds / rounds * 1000.0;
        state.counters["locked/free"] = lockedSeconds / freeSeconds;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreWriteWhileLocked)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
