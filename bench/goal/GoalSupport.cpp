/*
 * Gives the goal benchmarks their saved games, child processes and statistics. A save is made once
 * per length by running the autoplay tool as a child process, and each measurement then works on
 * its own copy, so the original stays as the tool wrote it. Children are started with their output
 * on a pipe, which is read line by line to time when a given line appears. Stores and scripts live
 * in one scratch directory that is deleted at normal exit.
 */
#include "goal/GoalSupport.h"

#include "platform/PreferenceValueFiles.h"

#include "platform/PreferenceStore.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

extern char** environ;

namespace goal
{
namespace fs = std::filesystem;

// A ratio equal to the limit counts as met, and a NaN ratio counts as not met because the
// comparison is false.
void Report(benchmark::State& state, double ratio, double limit)
{
    state.counters["ratio"] = ratio;
    state.counters["limit"] = limit;
    state.counters["met"] = ratio <= limit ? 1.0 : 0.0;
}

namespace
{
struct Scratch
{
    fs::path dir;
    Scratch()
    {
        dir = fs::temp_directory_path() / ("outbreak-goal-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    ~Scratch()
    {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};
} // namespace

const fs::path& ScratchDir()
{
    // Created on the first call and destroyed at normal process exit. The process id in the name
    // keeps simultaneous runs apart.
    static Scratch scratch;
    return scratch.dir;
}

namespace
{
// The build whose programs run: this one, or the one OUTBREAK_GOAL_PROGRAMS names (to set an older build's
// programs against this one in the same conditions).
fs::path ProgramDir()
{
    // A variable that is set but empty counts as unset.
    const char* other = std::getenv("OUTBREAK_GOAL_PROGRAMS");
    return other && *other ? fs::path(other) : fs::path(OUTBREAK_BUILD_DIR);
}
} // namespace

fs::path GameProgram()
{
    return ProgramDir() / "outbreak";
}

fs::path ToolProgram()
{
    return ProgramDir() / "outbreak-tool";
}

std::optional<fs::path> SaveStore(int days, std::string& error)
{
    // Only successful saves are remembered, so a length that failed is tried again on the next
    // call.
    static std::map<int, fs::path> made;
    if (auto it = made.find(days); it != made.end())
        return it->second;
    fs::path store = ScratchDir() / ("save-" + std::to_string(days) + ".sqlite3");
    Child tool({ToolProgram().string(), "autoplay", "--country", "TUR", "--difficulty", "MEDIUM",
                "--strategy", "sensible", "--no-research", "--seed", "1", "--max-days", std::to_string(days),
                "--save-to", store.string()});
    if (!tool.Started())
    {
        error = "outbreak-tool could not be started";
        return std::nullopt;
    }
    // An empty line never matches, so this reads and drops output until the tool closes it or 600
    // seconds pass. Reading also keeps a full pipe from blocking the tool.
    tool.WaitForLine("", 600); // runs to its end
    tool.Stop();
    std::error_code ec;
    // The exit status is not looked at; success is judged by a file of at least 1000 bytes.
    if (!fs::exists(store, ec) || fs::file_size(store, ec) < 1000)
    {
        error = "outbreak-tool autoplay did not write " + store.string();
        return std::nullopt;
    }
    made[days] = store;
    return store;
}

fs::path CopyStore(const fs::path& store, const std::string& name)
{
    fs::path copy = ScratchDir() / (name + ".sqlite3");
    std::error_code ec;
    // A write-ahead log left from an earlier copy of the same name would otherwise be taken by
    // SQLite as belonging to the new file.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(copy.string() + suffix, ec);
    fs::copy_file(store, copy, fs::copy_options::overwrite_existing, ec);
    // The store's big values (the saved game) are files beside it, which go with it.
    for (const auto& entry : fs::directory_iterator(store.parent_path(), ec))
        if (auto key =
                platform::valuefiles::KeyOfFile(store.filename().string(), entry.path().filename().string()))
        {
            // Keeps what follows the store's name: for save-365.sqlite3 copied as frames, the
            // first 16 characters are cut and the rest is appended to frames.sqlite3.
            std::string suffix = entry.path().filename().string().substr(store.filename().string().size());
            fs::copy_file(entry.path(), copy.string() + suffix, fs::copy_options::overwrite_existing, ec);
        }
    // A player with a year-long game has chosen a language and finished the tutorial, as the screen
    // scripts' stores have: no first-run panel or tutorial step covers the screens measured.
    platform::SqlitePreferenceStore prefs(copy);
    prefs.Write("SoundAndLanguageSettings", platform::PrefType::String,
                R"({"activeLanguageString":"en","musicSoundOn":true,"effectSoundOn":true})");
    prefs.Write("TutorialRecord", platform::PrefType::String, R"({"stepRecords":[]})");
    return copy;
}

bool HaveDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

Child::Child(const std::vector<std::string>& args)
{
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the duplicate made on its
    // standard output does not carry the flag and stays open.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Taken before the spawn, so times from WaitForLine include the program's launch.
    started = Clock::now();
    pid_t child = -1;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        pid = child;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // Kept even if the spawn failed. With the write end closed here, reads then report end of file
    // at once, and they do so too when a running child exits.
    out = fds[0];
}

Child::~Child()
{
    Stop();
}

std::optional<double> Child::WaitForLine(std::string_view line, double timeoutSeconds)
{
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(timeoutSeconds));
    while (out >= 0)
    {
        // Whole lines already buffered are checked before the deadline. Lines ahead of the match
        // are discarded, while those after it stay in pending for the next call.
        for (size_t end; (end = pending.find('\n')) != std::string::npos;)
        {
            std::string got = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && got == line)
                return std::chrono::duration<double>(Clock::now() - started).count();
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return std::nullopt;
        pollfd p{out, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, where the remaining time is
        // recomputed and ends the wait if it is used up.
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        // The arrival is timed as soon as poll wakes: a line read now was written just before.
        char buffer[4096];
        ssize_t n = ::read(out, buffer, sizeof buffer);
        if (n <= 0)
        {
            ::close(out);
            out = -1;
            break;
        }
        pending.append(buffer, static_cast<size_t>(n));
    }
    return std::nullopt;
}

void Child::Stop()
{
    if (pid > 0)
    {
        int status = 0;
        // Zero means the child is still running; any other result means there is nothing left to
        // stop.
        if (::waitpid(pid, &status, WNOHANG) == 0)
        {
            ::kill(pid, SIGTERM);
            // Allows up to 300 waits of 10 ms, about 3 seconds, for a normal exit. If this loop
            // reaps the child, the next waitpid returns -1 rather than 0, so the kill is skipped.
            for (int i = 0; i < 300 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
                ::usleep(10000);
            if (::waitpid(pid, &status, WNOHANG) == 0)
            {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
            }
        }
        // Makes a second call harmless, such as the destructor's after an explicit stop.
        pid = -1;
    }
    if (out >= 0)
    {
        ::close(out);
        out = -1;
    }
}

std::optional<Memory> ReadMemory(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    Memory m;
    bool rss = false, hwm = false;
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream words(line);
        double kb = 0;
        // A line "VmRSS: 20480 kB" gives 20 MB. On lines whose second word is no number the read
        // fails, but their key matches neither name.
        words >> key >> kb;
        if (key == "VmRSS:")
            m.residentMB = kb / 1024.0, rss = true;
        else if (key == "VmHWM:")
            m.peakMB = kb / 1024.0, hwm = true;
    }
    // Both values are needed; a process that has gone, or one already exited but not reaped, lists
    // neither.
    if (!rss || !hwm)
        return std::nullopt;
    return m;
}

fs::path WriteScript(const std::string& name, const std::string& text)
{
    fs::path file = ScratchDir() / (name + ".script");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(file) << text;
    return file;
}

double Mean(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// Takes its own copy because it sorts. The result is a measured value, not an interpolation: with
// 720 frames and p 0.95, 0.95 × 719 + 0.5 is 683.55, so index 683 is returned, and p 1.0 gives the
// largest.
double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

} // namespace goal
