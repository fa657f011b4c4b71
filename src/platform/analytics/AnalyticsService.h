// AnalyticsService: the local stand-in of an analytics SDK. Events and screens are written as JSON
// lines to a file (one object per line) by a writer thread, so logging never waits for the disk; the file
// is rotated before it would reach kMaxFileBytes (the full one becomes FILE.1, replacing an older one).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace platform
{

struct AnalyticsParameter
{
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

class AnalyticsService
{
public:
    static constexpr uintmax_t kMaxFileBytes = 5u * 1024u * 1024u;
    // The dependency status of a ready service.
    static constexpr const char* kAvailable = "available";

    AnalyticsService();
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // The service of the process.
    static AnalyticsService& Instance();

    // Where lines go (an empty path: nowhere). Lines queued before keep their file.
    void SetFile(std::filesystem::path file);
    std::filesystem::path File() const;
    // Checks that the service can write, off the calling thread; `done` runs on the writer thread with
    // kAvailable or the reason it cannot.
    void CheckAndFixDependenciesAsync(std::function<void(const std::string& status)> done);
    // Off: events and screens are dropped, nothing is written.
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool IsCollectionEnabled() const;
    void SetUserId(std::string id);
    std::string UserId() const;

    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass);
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});

    // Waits until every line queued so far is written (tests, quitting).
    void Flush();

    // One line of the file (without its line break), as the writer writes it.
    static std::string EventLine(const std::string& timeText, const std::string& user,
                                 const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    static std::string ScreenLine(const std::string& timeText, const std::string& user,
                                  const std::string& name, const std::string& className);
    // The current UTC time as "yyyy-MM-ddTHH:mm:ss.fffZ".
    static std::string UtcNow();

private:
    struct Job
    {
        std::filesystem::path file;
        std::string line;
        std::function<void()> task;
    };
    void Enqueue(Job job);
    void Run();
    void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable drained;
    std::deque<Job> queue;
    bool busy = false;
    bool stopping = false;
    bool collectionEnabled = true;
    bool failureLogged = false;
    std::filesystem::path file;
    std::string userId;
    std::thread writer;
};

} // namespace platform
