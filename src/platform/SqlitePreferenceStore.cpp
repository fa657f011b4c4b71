#include "platform/Dispatcher.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace platform
{
namespace
{
// Removes a prepared statement at the end of a scope.
struct Statement
{
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// SQLite's words for the last failure of a connection, with the system's when it gave one.
std::string Describe(sqlite3* db, int code)
{
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    int system = db ? sqlite3_system_errno(db) : 0;
    if (system != 0)
        text += std::string(" (") + std::strerror(system) + ")";
    return text;
}

// What a failed SQLite call means for the player's saves.
StoreProblem Classify(sqlite3* db, int code)
{
    int system = db ? sqlite3_system_errno(db) : 0;
    if (system == ENOSPC || system == EDQUOT)
        return StoreProblem::Full;
    if (system == EROFS)
        return StoreProblem::ReadOnly;
    switch (code & 0xff)
    {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StoreProblem::Locked;
    case SQLITE_FULL:
        return StoreProblem::Full;
    case SQLITE_READONLY:
        return StoreProblem::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return StoreProblem::Damaged;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return StoreProblem::CannotOpen;
    default:
        return StoreProblem::WriteFailed;
    }
}

// A "file:" address for SQLite (every byte but letters, digits and "/._-" written as %XX).
std::string FileUri(const std::filesystem::path& file, const char* query)
{
    std::string out = "file:";
    for (unsigned char c : file.string())
    {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-')
            out += static_cast<char>(c);
        else
        {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + query;
}

// Writes the warning and raises the signal on the main thread.
void ReportOnMainThread(const std::filesystem::path& file, StoreStatus status)
{
    Dispatcher::Enqueue(
        [file, status]
        {
            Log::Warning("Preference store {}: a value was not saved: {} ({})", file.string(),
                         ToString(status.problem), status.detail);
            PreferenceStore::OnProblem().Raise(status);
        });
}

constexpr int kReadBusyTimeoutMs = 50;
} // namespace

std::filesystem::path SqlitePreferenceStore::LockFile(const std::filesystem::path& store)
{
    return std::filesystem::path(store.string() + ".lock");
}

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& file, Options options) : path(file)
{
    if (options.readOnly)
        OpenReadOnly();
    else
        Open(options);
    if (!status.ok())
        Log::Error("Preference store {} {}: {}; values of this run are kept in memory only", path.string(),
                   ToString(status.problem), status.detail);
    if (writable)
        writer = std::thread([this] { WriterLoop(); });
}

SqlitePreferenceStore::~SqlitePreferenceStore()
{
    if (writer.joinable())
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            for (auto& [key, p] : pending)
                p.queued = true; // one more try for what failed before
        }
        wake.notify_one();
        writer.join();
    }
    size_t lost = pending.size();
    if (lost > 0 && writable)
        Log::Warning("Preference store {}: {} value(s) could not be saved before closing: {} ({})",
                     path.string(), lost, ToString(status.problem), status.detail);
    if (writeDb)
        sqlite3_close(writeDb);
    if (readDb)
        sqlite3_close(readDb);
    if (lockFd >= 0)
        ::close(lockFd);
}

void SqlitePreferenceStore::Open(const Options& options)
{
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
    {
        status = {StoreProblem::CannotOpen, "its folder cannot be made: " + ec.message()};
        return;
    }
    // One running copy of the game writes the store: the others only read it.
    lockFd = ::open(LockFile(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) != 0)
    {
        bool taken = errno == EWOULDBLOCK;
        ::close(lockFd);
        lockFd = -1;
        if (taken)
        {
            OpenReadOnly();
            StopWriting({StoreProblem::OtherCopy,
                         "another running copy of the game holds " + LockFile(path).filename().string()});
            return;
        }
    }

    int rc = sqlite3_open_v2(path.c_str(), &readDb,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
    {
        status = {Classify(readDb, rc), Describe(readDb, rc)};
        if (status.problem == StoreProblem::WriteFailed)
            status.problem = StoreProblem::CannotOpen;
        sqlite3_close(readDb);
        readDb = nullptr;
        return;
    }
    sqlite3_busy_timeout(readDb, kReadBusyTimeoutMs);
    // SQLite opens a file it may not write for reading only.
    if (sqlite3_db_readonly(readDb, "main") == 1)
    {
        // Read the way outbreak-tool does, which needs no index file beside a store on a read-only disk.
        sqlite3_close(readDb);
        readDb = nullptr;
        OpenReadOnly();
        StopWriting({StoreProblem::ReadOnly, "the file cannot be written"});
        return;
    }
    std::string error;
    // WAL with full sync: a committed transaction survives a crash, an unfinished one vanishes.
    for (const char* sql :
         {"PRAGMA journal_mode=WAL;",
          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
          "NULL, value BLOB NOT NULL);"})
    {
        if (Exec(readDb, sql, &error))
            continue;
        int code = sqlite3_extended_errcode(readDb);
        StoreStatus why{Classify(readDb, code), error};
        if (why.problem == StoreProblem::Damaged)
        {
            // Nothing of it can be read either; the file stays exactly as it is.
            sqlite3_close(readDb);
            readDb = nullptr;
        }
        StopWriting(why);
        return;
    }

    rc = sqlite3_open_v2(path.c_str(), &writeDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
    {
        StopWriting({Classify(writeDb, rc), Describe(writeDb, rc)});
        sqlite3_close(writeDb);
        writeDb = nullptr;
        return;
    }
    sqlite3_busy_timeout(writeDb, options.writerBusyTimeoutMs);
    Exec(writeDb, "PRAGMA synchronous=FULL;");
    if (options.maxPageCount > 0)
    {
        std::string limit = "PRAGMA max_page_count=" + std::to_string(options.maxPageCount) + ";";
        Exec(writeDb, limit.c_str());
    }
    writable = true;
}

void SqlitePreferenceStore::OpenReadOnly()
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
    {
        if (status.ok())
            status = {StoreProblem::CannotOpen, "there is no such file"};
        return;
    }
    if (std::filesystem::is_directory(path, ec))
    {
        status = {StoreProblem::CannotOpen, "it is a folder, not a file"};
        return;
    }
    // Without a write-ahead log nothing is in flight: the file alone is the store, and SQLite is told
    // so, which keeps it from making the log and index files beside it.
    bool inUse = std::filesystem::exists(path.string() + "-wal", ec);
    std::string address = FileUri(path, inUse ? "?mode=ro" : "?immutable=1");
    int rc = sqlite3_open_v2(address.c_str(), &readDb,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK)
    {
        sqlite3_busy_timeout(readDb, kReadBusyTimeoutMs);
        std::string error;
        if (Exec(readDb, "SELECT count(*) FROM sqlite_master;", &error))
            return;
        rc = sqlite3_extended_errcode(readDb);
        status = {Classify(readDb, rc), error};
    }
    else
        status = {Classify(readDb, rc), Describe(readDb, rc)};
    if (status.problem == StoreProblem::WriteFailed || status.problem == StoreProblem::ReadOnly)
        status.problem = StoreProblem::CannotOpen;
    sqlite3_close(readDb);
    readDb = nullptr;
}

bool SqlitePreferenceStore::Exec(sqlite3* db, const char* sql, std::string* error) const
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK)
    {
        std::string text = err ? err : "unknown error";
        sqlite3_free(err);
        if (error)
            *error = text;
        else
            Log::Error("Preference store: {} failed: {}", sql, text);
        return false;
    }
    return true;
}

void SqlitePreferenceStore::StopWriting(StoreStatus why)
{
    std::lock_guard lock(mutex);
    writable = false;
    status = std::move(why);
}

StoreStatus SqlitePreferenceStore::Status() const
{
    std::lock_guard lock(mutex);
    return status;
}

void SqlitePreferenceStore::NoteReadFailure(int code, const std::string& message) const
{
    StoreProblem problem = Classify(readDb, code);
    Log::Error("Preference store {}: a read failed: {}", path.string(), message);
    if (problem != StoreProblem::Damaged)
        return;
    // A damaged file is not written again: writing could spread the damage over what still reads.
    std::lock_guard lock(mutex);
    if (writable || status.problem != StoreProblem::Damaged)
        ReportProblem({StoreProblem::Damaged, message});
    writable = false;
    status = {StoreProblem::Damaged, message};
}

PreferenceStore::Lookup SqlitePreferenceStore::Find(std::string_view key) const
{
    Lookup out;
    {
        std::lock_guard lock(mutex);
        if (auto it = pending.find(key); it != pending.end())
        {
            if (it->second.value)
            {
                out.result = Lookup::Result::Found;
                out.entry = *it->second.value;
            }
            return out;
        }
    }
    if (!readDb)
    {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            return out;
        out.result = Lookup::Result::Failed;
        out.error = std::string("the store ") + ToString(Status().problem) + ": " + Status().detail;
        return out;
    }
    Statement st;
    int rc =
        sqlite3_prepare_v2(readDb, "SELECT type, value FROM prefs WHERE key = ?1;", -1, &st.stmt, nullptr);
    if (rc != SQLITE_OK)
    {
        std::string message = sqlite3_errmsg(readDb);
        // A store that was never written has no table yet: nothing is stored.
        if (message.rfind("no such table", 0) == 0)
            return out;
        NoteReadFailure(sqlite3_extended_errcode(readDb), message);
        out.result = Lookup::Result::Failed;
        out.error = message;
        return out;
    }
    sqlite3_bind_text(st.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(st.stmt);
    if (rc == SQLITE_DONE)
        return out;
    if (rc != SQLITE_ROW)
    {
        std::string message = Describe(readDb, rc);
        NoteReadFailure(sqlite3_extended_errcode(readDb),
                        "reading '" + std::string(key) + "' failed: " + message);
        out.result = Lookup::Result::Failed;
        out.error = message;
        return out;
    }
    out.result = Lookup::Result::Found;
    out.entry.type = static_cast<PrefType>(sqlite3_column_int(st.stmt, 0));
    const void* blob = sqlite3_column_blob(st.stmt, 1);
    int size = sqlite3_column_bytes(st.stmt, 1);
    if (blob && size > 0)
        out.entry.value.assign(static_cast<const char*>(blob), static_cast<size_t>(size));
    return out;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const
{
    return Find(key).result == Lookup::Result::Found;
}

std::optional<PreferenceStore::Entry> SqlitePreferenceStore::Read(std::string_view key) const
{
    Lookup found = Find(key);
    if (found.result != Lookup::Result::Found)
        return std::nullopt;
    return std::move(found.entry);
}

void SqlitePreferenceStore::Hand(std::string_view key, std::shared_ptr<const Entry> value)
{
    bool notify = false;
    {
        std::lock_guard lock(mutex);
        auto [it, added] = pending.try_emplace(std::string(key));
        it->second.value = std::move(value);
        it->second.generation = ++generation;
        if (writable)
        {
            // A new value to write is also the moment to try again what failed before.
            for (auto& [k, p] : pending)
                p.queued = true;
            notify = true;
        }
    }
    if (notify)
        wake.notify_one();
}

bool SqlitePreferenceStore::Write(std::string_view key, PrefType type, std::string value)
{
    Hand(key, std::make_shared<const Entry>(Entry{type, std::move(value)}));
    StoreStatus now;
    {
        std::lock_guard lock(mutex);
        if (writable)
            return true;
        now = status;
    }
    ReportOnMainThread(path, std::move(now));
    return false;
}

void SqlitePreferenceStore::DeleteKey(std::string_view key)
{
    Hand(key, nullptr);
}

void SqlitePreferenceStore::DeleteAll()
{
    std::vector<std::string> keys;
    {
        std::lock_guard lock(mutex);
        for (auto& [key, p] : pending)
            keys.push_back(key);
    }
    if (readDb)
    {
        Statement st;
        if (sqlite3_prepare_v2(readDb, "SELECT key FROM prefs;", -1, &st.stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(st.stmt) == SQLITE_ROW)
                keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0)));
    }
    for (const auto& key : keys)
        Hand(key, nullptr);
}

void SqlitePreferenceStore::Flush()
{
    std::unique_lock lock(mutex);
    if (!writable || !writer.joinable())
        return;
    auto busy = [&]
    {
        if (writing)
            return true;
        return std::any_of(pending.begin(), pending.end(), [](const auto& p) { return p.second.queued; });
    };
    // Bounded: a store held by another program gives up after the writer's own wait.
    idle.wait_for(lock, std::chrono::seconds(10), [&] { return !busy(); });
}

StoreStatus SqlitePreferenceStore::Commit(const std::string& key, const Entry* value)
{
    Statement st;
    const char* sql = value ? "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;"
                            : "DELETE FROM prefs WHERE key = ?1;";
    int rc = sqlite3_prepare_v2(writeDb, sql, -1, &st.stmt, nullptr);
    if (rc != SQLITE_OK)
        return {Classify(writeDb, sqlite3_extended_errcode(writeDb)), Describe(writeDb, rc)};
    sqlite3_bind_text(st.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value)
    {
        sqlite3_bind_int(st.stmt, 2, static_cast<int>(value->type));
        sqlite3_bind_blob64(st.stmt, 3, value->value.data(), value->value.size(), SQLITE_STATIC);
    }
    // One statement in autocommit mode is one transaction: the value is stored whole or not at all.
    rc = sqlite3_step(st.stmt);
    if (rc != SQLITE_DONE)
        return {Classify(writeDb, sqlite3_extended_errcode(writeDb)),
                "writing '" + key + "' failed: " + Describe(writeDb, rc)};
    return {};
}

void SqlitePreferenceStore::WriterLoop()
{
    struct Item
    {
        std::string key;
        std::shared_ptr<const Entry> value;
        uint64_t generation;
    };
    std::unique_lock lock(mutex);
    for (;;)
    {
        wake.wait(lock,
                  [&]
                  {
                      return stopping || std::any_of(pending.begin(), pending.end(),
                                                     [](const auto& p) { return p.second.queued; });
                  });
        std::vector<Item> batch;
        for (auto& [key, p] : pending)
            if (p.queued && writable)
            {
                p.queued = false;
                batch.push_back({key, p.value, p.generation});
            }
        if (batch.empty())
        {
            if (stopping)
                break;
            for (auto& [key, p] : pending)
                p.queued = false; // not writable any more: kept in memory
            idle.notify_all();
            continue;
        }
        std::sort(batch.begin(), batch.end(),
                  [](const Item& a, const Item& b) { return a.generation < b.generation; });
        writing = true;
        lock.unlock();

        std::vector<StoreStatus> results;
        results.reserve(batch.size());
        for (const Item& item : batch)
            results.push_back(Commit(item.key, item.value.get()));

        lock.lock();
        writing = false;
        std::optional<StoreStatus> failure;
        for (size_t i = 0; i < batch.size(); ++i)
        {
            auto it = pending.find(batch[i].key);
            bool current = it != pending.end() && it->second.generation == batch[i].generation;
            if (results[i].ok())
            {
                if (current)
                    pending.erase(it);
            }
            else
                failure = results[i];
        }
        if (failure)
        {
            status = *failure;
            if (failure->problem == StoreProblem::Damaged)
                writable = false;
            ReportOnMainThread(path, *failure);
        }
        else if (writable)
            status = {};
        idle.notify_all();
        if (stopping &&
            !std::any_of(pending.begin(), pending.end(), [](const auto& p) { return p.second.queued; }))
            break;
    }
    idle.notify_all();
}

} // namespace platform
