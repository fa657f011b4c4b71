// What the goal benchmarks share: the goal counters, the programs of this build, fresh saves made by
// the autoplay tool, child processes watched line by line, and a game window under the X server.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace goal
{

using Clock = std::chrono::steady_clock;

// The 60 Hz frame that frame goals are a share of.
constexpr double kFrameSeconds = 1.0 / 60.0;

// The goal holds when ratio <= limit. Speed-ups are our time over the other's, frames their share of
// 16.7 ms, memory in MB.
void Report(benchmark::State& state, double ratio, double limit);

// A folder of this run, removed when the program ends.
const std::filesystem::path& ScratchDir();
// The game and the tool of this build (of the build folder OUTBREAK_GOAL_PROGRAMS names, when set).
std::filesystem::path GameProgram();
std::filesystem::path ToolProgram();

// A preference store holding a running game of `days` days of TUR at MEDIUM on the full roster, played
// by the sensible autoplay player without research (so the game is neither won nor lost), made once per
// run by the autoplay tool; none when the tool failed (the reason in `error`).
std::optional<std::filesystem::path> SaveStore(int days, std::string& error);
// A fresh copy of a store file (the game changes the store it runs on).
std::filesystem::path CopyStore(const std::filesystem::path& store, const std::string& name);

// Whether an X server is there for a real window (make bench starts one under xvfb-run).
bool HaveDisplay();

// A child process with its standard output read line by line.
class Child
{
public:
    // Starts the program; check Started().
    explicit Child(const std::vector<std::string>& args);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid > 0; }
    int Pid() const { return pid; }
    // Seconds after the start at which a line equal to `line` arrived; none when the program ended or
    // the time ran out first.
    std::optional<double> WaitForLine(std::string_view line, double timeoutSeconds);
    // Ends the program (if it still runs) and waits for it.
    void Stop();

private:
    int pid = -1;
    int out = -1;
    Clock::time_point started;
    std::string pending;
};

// Resident and peak resident memory of a running process, in MB (VmRSS and VmHWM); none when unread.
struct Memory
{
    double residentMB = 0;
    double peakMB = 0;
};
std::optional<Memory> ReadMemory(int pid);

// Writes a screen script into the scratch folder and returns its path.
std::filesystem::path WriteScript(const std::string& name, const std::string& text);

// Mean and a high percentile of samples.
double Mean(const std::vector<double>& v);
double Percentile(std::vector<double> v, double p);

} // namespace goal
