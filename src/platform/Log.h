// Log: information, warning and error lines to stderr and to the log file in the data folder.
#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{

enum class LogLevel
{
    Info,
    Warning,
    Error,
};

class Log
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <typename... Args> static void Info(fmt::format_string<Args...> f, Args&&... args)
    {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> f, Args&&... args)
    {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> f, Args&&... args)
    {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view message);

    // Appends every line to this file as well (created with its folder). An empty path stops it.
    static void SetFile(const std::filesystem::path& path);
    // Lines below this level are dropped (default: Info, everything is written).
    static void SetMinimumLevel(LogLevel level);
    // Whether lines also go to stderr (default: yes).
    static void SetStderr(bool enabled);
    // An extra receiver of every line; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelName(LogLevel level);
};

// Collects every log line while it lives; for tests. Lines still reach stderr unless muted.
class LogCapture
{
public:
    struct Line
    {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool muteStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines; }
    // Whether any line of this level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
    int sinkId = 0;
    bool muted = false;
};

} // namespace platform
