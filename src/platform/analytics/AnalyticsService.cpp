/*
 * Turns events and screen views into JSON lines on the calling thread and hands them, as jobs in a
 * queue, to one writer thread that appends them to disk. Each line job carries the file path and
 * user id in force when it was logged, so later setting changes affect only later lines.
 * Dependency checks travel through the same queue as tasks and so run in order with the lines. One
 * mutex guards the settings, the queue and the busy and stopping flags; the writer releases it
 * while it writes or runs tasks.
 */
#include "platform/analytics/AnalyticsService.h"

#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <fmt/format.h>
#include <fstream>

namespace platform
{

// The thread starts inside the constructor, so `writer` must stay the last member: Run uses the
// mutex, queue and flags at once.
AnalyticsService::AnalyticsService() : writer([this] { Run(); }) {}

AnalyticsService::~AnalyticsService()
{
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so the writer cannot miss it between testing its condition and going
        // to sleep. Run empties the queue before it leaves, so the join also waits for jobs still
        // queued.
        stopping = true;
    }
    wake.notify_all();
    if (writer.joinable())
        writer.join();
}

AnalyticsService& AnalyticsService::Instance()
{
    static AnalyticsService service;
    return service;
}

void AnalyticsService::SetFile(std::filesystem::path value)
{
    std::lock_guard lock(mutex);
    file = std::move(value);
}

std::filesystem::path AnalyticsService::File() const
{
    std::lock_guard lock(mutex);
    return file;
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled)
{
    std::lock_guard lock(mutex);
    collectionEnabled = enabled;
}

bool AnalyticsService::IsCollectionEnabled() const
{
    std::lock_guard lock(mutex);
    return collectionEnabled;
}

void AnalyticsService::SetUserId(std::string id)
{
    std::lock_guard lock(mutex);
    userId = std::move(id);
}

std::string AnalyticsService::UserId() const
{
    std::lock_guard lock(mutex);
    return userId;
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(const std::string&)> done)
{
    Job job;
    job.task = [this, done = std::move(done)]
    {
        std::filesystem::path target = File();
        std::string status = kAvailable;
        if (target.empty())
            status = "unavailable: no analytics file";
        else
        {
            std::error_code ec;
            std::filesystem::create_directories(target.parent_path(), ec);
            // Append mode creates a missing file but leaves existing lines intact.
            std::ofstream probe(target, std::ios::app);
            if (!probe)
                status = "unavailable: " + target.string() + " cannot be written";
        }
        if (done)
            done(status);
    };
    Enqueue(std::move(job));
}

std::string AnalyticsService::UtcNow()
{
    auto now = std::chrono::system_clock::now();
    auto seconds = std::chrono::system_clock::to_time_t(now);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

namespace
{
nlohmann::ordered_json ValueJson(const AnalyticsParameter& p)
{
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, p.value);
}
} // namespace

std::string AnalyticsService::EventLine(const std::string& timeText, const std::string& user,
                                        const std::string& name,
                                        const std::vector<AnalyticsParameter>& parameters)
{
    nlohmann::ordered_json j;
    j["time"] = timeText;
    j["user"] = user;
    j["kind"] = "event";
    j["name"] = name;
    if (!parameters.empty())
    {
        j["parameter"] = parameters.front().name;
        j["value"] = ValueJson(parameters.front());
    }
    // An event with several parameters keeps the others in order after the first.
    if (parameters.size() > 1)
    {
        // With level = 3 and score = 9.5, level fills the two fields above and this array becomes
        // [{"parameter":"score","value":9.5}].
        auto& more = j["moreParameters"] = nlohmann::ordered_json::array();
        for (size_t i = 1; i < parameters.size(); ++i)
            more.push_back({{"parameter", parameters[i].name}, {"value", ValueJson(parameters[i])}});
    }
    // Invalid UTF-8 is replaced, where the default handler would throw; line breaks inside strings
    // are escaped, so the result stays one line.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string AnalyticsService::ScreenLine(const std::string& timeText, const std::string& user,
                                         const std::string& name, const std::string& className)
{
    nlohmann::ordered_json j;
    j["time"] = timeText;
    j["user"] = user;
    j["kind"] = "screen";
    j["name"] = name;
    j["className"] = className;
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsService::SetCurrentScreen(const std::string& screenName, const std::string& screenClass)
{
    std::unique_lock lock(mutex);
    if (!collectionEnabled || file.empty())
        return;
    Job job{file, ScreenLine(UtcNow(), userId, screenName, screenClass), {}};
    // Enqueue locks the same non-recursive mutex, so still holding it there would deadlock.
    lock.unlock();
    Enqueue(std::move(job));
}

void AnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters)
{
    std::unique_lock lock(mutex);
    if (!collectionEnabled || file.empty())
        return;
    Job job{file, EventLine(UtcNow(), userId, name, parameters), {}};
    lock.unlock();
    Enqueue(std::move(job));
}

void AnalyticsService::Enqueue(Job job)
{
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(job));
    }
    wake.notify_one();
}

void AnalyticsService::Flush()
{
    std::unique_lock lock(mutex);
    // An empty queue is not enough: the writer swaps the whole batch out before writing it, and
    // busy covers that interval. A task must not call Flush, because busy stays set until its
    // batch ends.
    drained.wait(lock, [this] { return queue.empty() && !busy; });
}

void AnalyticsService::WriteLines(const std::filesystem::path& target, const std::vector<std::string>& lines)
{
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    uintmax_t size = std::filesystem::exists(target, ec) ? std::filesystem::file_size(target, ec) : 0;
    if (ec)
        size = 0;
    std::ofstream out;
    for (const std::string& line : lines)
    {
        // Rotate before the file would reach the limit: the full file becomes FILE.1.
        if (size > 0 && size + line.size() + 1 >= kMaxFileBytes)
        {
            // Closing makes the open below start a new file. If nothing was open yet, close sets
            // the stream's fail bit, which a successful open clears again.
            out.close();
            auto old = target;
            old += ".1";
            std::filesystem::rename(target, old, ec);
            if (ec)
                std::filesystem::remove(target, ec);
            size = 0;
        }
        if (!out.is_open())
            out.open(target, std::ios::app | std::ios::binary);
        out << line << '\n';
        size += line.size() + 1;
    }
    out.flush();
    if (!out && !failureLogged)
    {
        // Only the writer thread touches this flag, so it needs no lock.
        failureLogged = true;
        Log::Warning("Analytics: {} could not be written; events are dropped", target.string());
    }
}

void AnalyticsService::Run()
{
    std::unique_lock lock(mutex);
    for (;;)
    {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty() && stopping)
            break;
        // Everything queued so far in one go: consecutive lines of one file are written with one opening.
        std::deque<Job> batch;
        batch.swap(queue);
        busy = true;
        // Released so callers can keep queuing during slow writes, and because a dependency task
        // locks the mutex itself through File().
        lock.unlock();
        std::vector<std::string> lines;
        std::filesystem::path lineFile;
        auto writePending = [&]
        {
            if (!lines.empty())
                WriteLines(lineFile, lines);
            lines.clear();
        };
        for (Job& job : batch)
        {
            if (job.task)
            {
                // Lines queued before the task reach their file before it runs.
                writePending();
                job.task();
                continue;
            }
            if (job.file != lineFile)
                writePending();
            lineFile = job.file;
            lines.push_back(std::move(job.line));
        }
        writePending();
        lock.lock();
        busy = false;
        if (queue.empty())
            drained.notify_all();
    }
    drained.notify_all();
}

} // namespace platform
