/*
 * Sends log lines to stderr, an optional file and registered sinks. A single shared state holds
 * the targets and settings, and one mutex guards it: the setters change it under the lock, and
 * Write reads it for each line. LogCapture registers itself as a sink, so it gathers lines through
 * the same path until its destructor removes it.
 */
#include "platform/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace platform
{
namespace
{
struct LogState
{
    std::mutex mutex;
    std::ofstream file;
    LogLevel minimum = LogLevel::Info;
    bool toStderr = true;
    int nextSinkId = 1;
    std::map<int, Log::Sink> sinks;
};

LogState& State()
{
    // Built on the first call, so logging works even from the constructors of other statics.
    static LogState state;
    return state;
}
} // namespace

const char* Log::LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message)
{
    auto& s = State();
    // Sinks are copied under the lock and called after it is released, so a sink may itself log or
    // add and remove sinks; the mutex is not recursive and would otherwise deadlock.
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // This return comes before the copy, so the minimum level applies to sinks too.
        if (level < s.minimum)
            return;
        if (s.toStderr)
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                         message.data());
        if (s.file.is_open())
        {
            s.file << '[' << LevelName(level) << "] " << message << '\n';
            s.file.flush();
        }
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks)
        sink(level, message);
}

void Log::SetFile(const std::filesystem::path& path)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open())
        s.file.close();
    // The old file is already closed here, so an empty path just ends file logging.
    if (path.empty())
        return;
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
    // Goes straight to stderr, because Write would lock the mutex already held here. A folder that
    // could not be made also shows up as this failed open.
    if (!s.file.is_open())
        std::fprintf(stderr, "[warning] cannot open log file %s\n", path.string().c_str());
}

void Log::SetMinimumLevel(LogLevel level)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.minimum = level;
}

void Log::SetStderr(bool enabled)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

int Log::AddSink(Sink sink)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextSinkId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture(bool muteStderr) : muted(muteStderr)
{
    // The lambda keeps this object's address, which is why the class cannot be copied.
    sinkId = Log::AddSink(
        [this](LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    if (muted)
        Log::SetStderr(false);
}

LogCapture::~LogCapture()
{
    Log::RemoveSink(sinkId);
    if (muted)
        Log::SetStderr(true);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    for (auto& l : lines)
        if (l.level == level && l.text.find(text) != std::string::npos)
            return true;
    return false;
}

int LogCapture::Count(LogLevel level) const
{
    int n = 0;
    for (auto& l : lines)
        n += l.level == level ? 1 : 0;
    return n;
}

} // namespace platform
