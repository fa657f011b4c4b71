/*
 * Keeps preference values in an SQLite table, with big values in files beside it, and saves them
 * from a background thread. A write or delete first lands in the in-memory pending map, which
 * lookups consult before the table, so callers see their own changes at once. The writer thread
 * takes queued entries in batches, commits each in its own transaction and drops an entry from the
 * map once it is stored. The map, the status and the flags are shared under one mutex, while reads
 * and writes use separate SQLite connections. When the store cannot be written, values stay in the
 * map for the rest of the run.
 */
#include "platform/Dispatcher.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/PreferenceValueFiles.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>
#include <vector>

namespace platform
{
namespace
{
// Removes a prepared statement at the end of a scope.
struct Statement
{
    sqlite3_stmt* stmt = nullptr;
    // Finalizing a null statement does nothing, so a failed prepare needs no special handling.
    ~Statement() { sqlite3_finalize(stmt); }
};

// SQLite's words for the last failure of a connection, with the system's when it gave one.
std::string Describe(sqlite3* db, int code)
{
    // A null connection has no message of its own, so the text then comes from the result code
    // alone.
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    int system = db ? sqlite3_system_errno(db) : 0;
    if (system != 0)
        text += std::string(" (") + std::strerror(system) + ")";
    return text;
}

// What a failed SQLite call means for the player's saves.
StoreProblem Classify(sqlite3* db, int code)
{
    // The system's error is looked at first because SQLite often reports a full or read-only disk
    // as a general I/O error.
    int system = db ? sqlite3_system_errno(db) : 0;
    if (system == ENOSPC || system == EDQUOT)
        return StoreProblem::Full;
    if (system == EROFS)
        return StoreProblem::ReadOnly;
    // The low byte is the primary code. An extended code such as SQLITE_IOERR_WRITE, 778, becomes
    // 10, SQLITE_IOERR, and falls to the default.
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
    // Escaping keeps characters of the path from being taken for the query: "a?b" becomes
    // "file:a%3Fb", as '?' is 0x3F, giving hex[3] and hex[15]. The bytes are unsigned so that c >>
    // 4 stays within 0 to 15. The query itself is added unescaped.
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
    // The path and status are captured by value, since the store may already be destroyed when the
    // main thread runs this.
    Dispatcher::Enqueue(
        [file, status]
        {
            Log::Warning("Preference store {}: a value was not saved: {} ({})", file.string(),
                         ToString(status.problem), status.detail);
            PreferenceStore::OnProblem().Raise(status);
        });
}

// Lookups run on the caller's thread, so they wait only briefly for a lock; the writer's wait
// comes from the options.
constexpr int kReadBusyTimeoutMs = 50;
// Free pages beyond this (a big value moved out of the table) are given back to the disk.
constexpr int64_t kReclaimBytes = 1 << 20;

// One row of the table as a reader sees it.
struct Row
{
    int rc = SQLITE_DONE; // SQLITE_ROW when found, SQLITE_DONE when missing, else the failure
    int type = 0;
    std::string value;
    std::string error;
};

Row ReadRow(sqlite3* db, std::string_view key)
{
    Row row;
    Statement st;
    row.rc = sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?1;", -1, &st.stmt, nullptr);
    if (row.rc != SQLITE_OK)
    {
        // The bare message, without the system's words, because Find recognises a missing table by
        // how this text begins.
        row.error = sqlite3_errmsg(db);
        return row;
    }
    sqlite3_bind_text(st.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    row.rc = sqlite3_step(st.stmt);
    if (row.rc == SQLITE_ROW)
    {
        row.type = sqlite3_column_int(st.stmt, 0);
        // SQLite gives a null pointer for an empty blob; the row is still found, with an empty
        // value.
        const void* blob = sqlite3_column_blob(st.stmt, 1);
        int size = sqlite3_column_bytes(st.stmt, 1);
        if (blob && size > 0)
            row.value.assign(static_cast<const char*>(blob), static_cast<size_t>(size));
    }
    else if (row.rc != SQLITE_DONE)
        row.error = Describe(db, row.rc);
    return row;
}

// The writer's view of a key before it writes: where its value is, without reading a big one.
struct Previous
{
    std::optional<valuefiles::Record> file;
    int64_t inlineBytes = 0;
};

// Returns false only when the query fails. A missing key returns true and leaves the result
// untouched, which Commit treats as nothing to replace.
bool ReadPrevious(sqlite3* db, const std::string& key, Previous& out)
{
    Statement st;
    // The CASE hands back the value only for file rows, where it is a short record. For an inline
    // value just its length is fetched.
    if (sqlite3_prepare_v2(db,
                           "SELECT type, length(value), CASE WHEN type >= ?2 THEN value END FROM prefs "
                           "WHERE key = ?1;",
                           -1, &st.stmt, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(st.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st.stmt, 2, valuefiles::kTypeOffset);
    int rc = sqlite3_step(st.stmt);
    if (rc == SQLITE_DONE)
        return true;
    if (rc != SQLITE_ROW)
        return false;
    int type = sqlite3_column_int(st.stmt, 0);
    if (valuefiles::IsFileType(type))
    {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 2));
        out.file = valuefiles::Record::Parse(type, text ? text : "");
    }
    else
        out.inlineBytes = sqlite3_column_int64(st.stmt, 1);
    return true;
}
} // namespace

std::filesystem::path SqlitePreferenceStore::LockFile(const std::filesystem::path& store)
{
    // The suffix is added to the whole name, so "prefs.db" gives "prefs.db.lock".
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
    // Started last, so that opening and the removal of stray files can use the connections and
    // fields without a second thread around.
    if (writable)
        writer = std::thread([this] { WriterLoop(); });
}

SqlitePreferenceStore::~SqlitePreferenceStore()
{
    if (writer.joinable())
    {
        {
            // The flag is set under the mutex so that the writer cannot miss it between testing
            // its condition and going to sleep.
            std::lock_guard lock(mutex);
            stopping = true;
            for (auto& [key, p] : pending)
                p.queued = true; // one more try for what failed before
        }
        wake.notify_one();
        writer.join();
    }
    // The writer has ended, so pending can be read without the lock. What is left in it was never
    // committed.
    size_t lost = pending.size();
    if (lost > 0 && writable)
        Log::Warning("Preference store {}: {} value(s) could not be saved before closing: {} ({})",
                     path.string(), lost, ToString(status.problem), status.detail);
    if (writeDb)
        sqlite3_close(writeDb);
    if (readDb)
        sqlite3_close(readDb);
    // Closing the descriptor drops the lock. It comes after both connections are closed, so the
    // next copy to take it finds this one done with the store.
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
    // Does not wait for the lock. If the lock file cannot be opened, or locking fails for a reason
    // other than another holder, opening goes on without it.
    if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) != 0)
    {
        // Read before close, which may change errno.
        bool taken = errno == EWOULDBLOCK;
        ::close(lockFd);
        lockFd = -1;
        if (taken)
        {
            OpenReadOnly();
            // Comes after OpenReadOnly because it replaces the status that call may have set;
            // values remain readable if it opened.
            StopWriting({StoreProblem::OtherCopy,
                         "another running copy of the game holds " + LockFile(path).filename().string()});
            return;
        }
    }

    // NOMUTEX turns off SQLite's own locking, so a connection must never be used by two threads at
    // once. That is why the writer gets its own below.
    int rc = sqlite3_open_v2(path.c_str(), &readDb,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
    {
        status = {Classify(readDb, rc), Describe(readDb, rc)};
        // Nothing has been written at this point, so the general write failure is reported as a
        // failure to open.
        if (status.problem == StoreProblem::WriteFailed)
            status.problem = StoreProblem::CannotOpen;
        // SQLite usually hands back a connection even when opening fails, and it must still be
        // closed.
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
        // WAL mode is recorded in the file, so the writer's connection opened further down uses it
        // too, and readers can go on while it commits.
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
        // Short of damage, the read connection stays open, so stored values can still be looked up
        // while new ones are kept in memory.
        StopWriting(why);
        return;
    }

    // No CREATE flag here: the read connection has already made the file and its table.
    rc = sqlite3_open_v2(path.c_str(), &writeDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
    {
        StopWriting({Classify(writeDb, rc), Describe(writeDb, rc)});
        sqlite3_close(writeDb);
        writeDb = nullptr;
        return;
    }
    sqlite3_busy_timeout(writeDb, options.writerBusyTimeoutMs);
    // This setting belongs to a connection and not to the file, so it is made on the one that
    // commits.
    Exec(writeDb, "PRAGMA synchronous=FULL;");
    // The log is cut back after each checkpoint instead of keeping the size of its biggest commit.
    Exec(writeDb, "PRAGMA journal_size_limit=1048576;");
    if (options.maxPageCount > 0)
    {
        std::string limit = "PRAGMA max_page_count=" + std::to_string(options.maxPageCount) + ";";
        Exec(writeDb, limit.c_str());
        // The page limit does not cover value files, so each gets the same ceiling in bytes: a
        // limit of 256 pages allows 256 * 4096 = 1048576 bytes.
        maxValueFileBytes = options.maxPageCount * 4096;
    }
    // Set only when every step above has worked; the constructor starts the writer thread on the
    // strength of it.
    writable = true;
    RemoveStrayValueFiles();
}

void SqlitePreferenceStore::RemoveStrayValueFiles()
{
    // A key deleted (or stored in the table again) just before a crash can leave its files behind.
    std::set<std::string, std::less<>> inFiles;
    Statement st;
    // Without the list of keys every value file would look stray, so a failed query must end here
    // before anything is removed.
    if (sqlite3_prepare_v2(writeDb, "SELECT key FROM prefs WHERE type >= ?1;", -1, &st.stmt, nullptr) !=
        SQLITE_OK)
        return;
    sqlite3_bind_int(st.stmt, 1, valuefiles::kTypeOffset);
    while (sqlite3_step(st.stmt) == SQLITE_ROW)
        inFiles.emplace(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0)));
    std::error_code ec;
    std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string storeName = path.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    {
        std::string name = entry.path().filename().string();
        // A name that yields no key is not a value file and is left alone. For a key still kept in
        // files both slots stay, including the one the record does not name.
        auto key = valuefiles::KeyOfFile(storeName, name);
        if (!key || inFiles.count(*key) > 0)
            continue;
        std::error_code removeError;
        if (std::filesystem::remove(entry.path(), removeError))
            Log::Info("Preference store {}: removed {}, the file of a value no longer stored", path.string(),
                      name);
    }
}

void SqlitePreferenceStore::OpenReadOnly()
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
    {
        // Keeps a reason that was recorded earlier.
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
    // With immutable=1 SQLite skips locking and does not look for changes, so it is used only when
    // no log lies beside the store; otherwise mode=ro reads the log as well.
    std::string address = FileUri(path, inUse ? "?mode=ro" : "?immutable=1");
    int rc = sqlite3_open_v2(address.c_str(), &readDb,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK)
    {
        sqlite3_busy_timeout(readDb, kReadBusyTimeoutMs);
        std::string error;
        // Opening alone does not read the file. This small query does, so a file that is not a
        // database is found here and not at the first lookup.
        if (Exec(readDb, "SELECT count(*) FROM sqlite_master;", &error))
            return;
        rc = sqlite3_extended_errcode(readDb);
        status = {Classify(readDb, rc), error};
    }
    else
        status = {Classify(readDb, rc), Describe(readDb, rc)};
    // Nothing is written on this path, so problems named after writing are reported as a failure
    // to open.
    if (status.problem == StoreProblem::WriteFailed || status.problem == StoreProblem::ReadOnly)
        status.problem = StoreProblem::CannotOpen;
    sqlite3_close(readDb);
    readDb = nullptr;
}

// With an error pointer the caller receives the message and decides what to do; without one the
// failure is logged here.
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
    // Takes the mutex itself, so call it without holding it.
    std::lock_guard lock(mutex);
    writable = false;
    status = std::move(why);
}

StoreStatus SqlitePreferenceStore::Status() const
{
    std::lock_guard lock(mutex);
    return status;
}

// Every failed read is logged, but only damage changes the state of the store. A lock held too
// long, for instance, leaves it writable.
void SqlitePreferenceStore::NoteReadFailure(int code, const std::string& message) const
{
    StoreProblem problem = Classify(readDb, code);
    Log::Error("Preference store {}: a read failed: {}", path.string(), message);
    if (problem != StoreProblem::Damaged)
        return;
    // A damaged file is not written again: writing could spread the damage over what still reads.
    std::lock_guard lock(mutex);
    // Once writing has stopped because of damage, further bad reads are not reported again.
    if (writable || status.problem != StoreProblem::Damaged)
        ReportProblem({StoreProblem::Damaged, message});
    writable = false;
    status = {StoreProblem::Damaged, message};
}

// Looks in pending first, then in the table, then in the value file that the row names. Missing
// and failed are separate results, so a caller can tell an absent value from an unreadable one.
PreferenceStore::Lookup SqlitePreferenceStore::Find(std::string_view key) const
{
    Lookup out;
    {
        std::lock_guard lock(mutex);
        if (auto it = pending.find(key); it != pending.end())
        {
            // An entry without a value is a deletion not yet stored. Returning here keeps the old
            // row from showing through.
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
        // No file means nothing was ever stored, which counts as a missing key and not as a
        // failure.
        if (!std::filesystem::exists(path, ec))
            return out;
        out.result = Lookup::Result::Failed;
        out.error = std::string("the store ") + ToString(Status().problem) + ": " + Status().detail;
        return out;
    }
    // Attempts 0 to 2 may start over when the record moved; attempt 3 reports the failure, so
    // there are at most four reads.
    for (int attempt = 0;; ++attempt)
    {
        Row row = ReadRow(readDb, key);
        if (row.rc == SQLITE_DONE)
            return out;
        if (row.rc != SQLITE_ROW)
        {
            // A store that was never written has no table yet: nothing is stored.
            if (row.error.rfind("no such table", 0) == 0)
                return out;
            NoteReadFailure(sqlite3_extended_errcode(readDb),
                            "reading '" + std::string(key) + "' failed: " + row.error);
            out.result = Lookup::Result::Failed;
            out.error = row.error;
            return out;
        }
        auto record = valuefiles::Record::Parse(row.type, row.value);
        if (!record)
        {
            // No record means either a plain inline value, handled below, or a file row whose text
            // is broken, which must not be handed out as the value.
            if (valuefiles::IsFileType(row.type))
            {
                out.result = Lookup::Result::Failed;
                out.error = "its record of the file that holds it does not read: " + row.value;
                Log::Error("Preference store {}: reading '{}' failed: {}", path.string(), key, out.error);
                return out;
            }
            out.result = Lookup::Result::Found;
            out.entry.type = static_cast<PrefType>(row.type);
            out.entry.value = std::move(row.value);
            return out;
        }
        auto file = valuefiles::FileOf(path, key, record->slot);
        valuefiles::FileError error;
        std::string value;
        // A failed read is not reported yet: the file may have been replaced meanwhile, which the
        // second look at the row tells.
        bool read = file && valuefiles::ReadWhole(*file, record->size, value, error);
        // The same record afterwards: the file was not being written while it was read (the writer
        // writes the other file of the pair, and this one only after the record has moved on).
        Row after = ReadRow(readDb, key);
        // The slot alone would not be enough. If the record goes from slot a, generation 4, to b,
        // 5, and back to a, 6, the slot matches again but the generation shows that the file was
        // rewritten.
        if (after.rc != SQLITE_ROW || after.type != row.type || after.value != row.value)
        {
            if (attempt < 3)
                continue;
            error.detail = "it was being written while it was read";
            read = false;
        }
        if (!read)
        {
            out.result = Lookup::Result::Failed;
            out.error = file ? error.detail : "its key makes no file name";
            Log::Error("Preference store {}: reading '{}' failed: {}", path.string(), key, out.error);
            return out;
        }
        out.result = Lookup::Result::Found;
        out.entry.type = record->type;
        out.entry.value = std::move(value);
        return out;
    }
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const
{
    // Does a full lookup, including reading a value file, and an unreadable value counts as
    // absent.
    return Find(key).result == Lookup::Result::Found;
}

std::optional<PreferenceStore::Entry> SqlitePreferenceStore::Read(std::string_view key) const
{
    // A failed read and a missing key both give nullopt; use Find to tell them apart.
    Lookup found = Find(key);
    if (found.result != Lookup::Result::Found)
        return std::nullopt;
    return std::move(found.entry);
}

// The one way into pending; a null value stands for a deletion. The rising generation number lets
// the writer order its commits and notice an entry replaced while it was being saved.
void SqlitePreferenceStore::Hand(std::string_view key, std::shared_ptr<const Entry> value)
{
    bool notify = false;
    {
        std::lock_guard lock(mutex);
        // A key has one entry, so several writes before the writer wakes end in a single commit of
        // the latest value.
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

// True means the value was accepted for saving, not that it is on disk. After false it can still
// be read back during this run.
bool SqlitePreferenceStore::Write(std::string_view key, PrefType type, std::string value)
{
    Hand(key, std::make_shared<const Entry>(Entry{type, std::move(value)}));
    StoreStatus now;
    {
        // Checked after handing over, since the writer or a failed read may have stopped writing
        // in the meantime.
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
        // Pending is read before the table. An entry leaves pending only after its commit, so a
        // key saved between the two steps is still caught; one seen twice is merely deleted twice.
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

// Waits for queued entries and the running batch. A value whose save failed is no longer queued,
// so returning does not prove that everything was stored.
void SqlitePreferenceStore::Flush()
{
    std::unique_lock lock(mutex);
    if (!writable || !writer.joinable())
        return;
    auto busy = [&]
    {
        // Taking a batch clears its queued marks, so this flag is what shows that commits are
        // still running.
        if (writing)
            return true;
        return std::any_of(pending.begin(), pending.end(), [](const auto& p) { return p.second.queued; });
    };
    // Bounded: a store held by another program gives up after the writer's own wait.
    idle.wait_for(lock, std::chrono::seconds(10), [&] { return !busy(); });
}

// Runs on the writer thread without the mutex. A null value deletes the key; any failure rolls
// back and leaves the earlier row in force.
StoreStatus SqlitePreferenceStore::Commit(const std::string& key, const Entry* value)
{
    auto failed = [&](std::string why, std::optional<StoreProblem> problem = std::nullopt)
    {
        // The error code is read before the rollback, which would replace it.
        StoreStatus status{problem ? *problem : Classify(writeDb, sqlite3_extended_errcode(writeDb)),
                           "writing '" + key + "' failed: " + why};
        if (sqlite3_get_autocommit(writeDb) == 0)
            sqlite3_exec(writeDb, "ROLLBACK;", nullptr, nullptr, nullptr);
        return status;
    };
    // One transaction: the value is stored whole or not at all.
    std::string error;
    // IMMEDIATE takes the write lock at once, so waiting for another program happens here, and the
    // row read next cannot change before it is replaced.
    if (!Exec(writeDb, "BEGIN IMMEDIATE;", &error))
        return failed(error);
    Previous previous;
    if (!ReadPrevious(writeDb, key, previous))
        return failed(Describe(writeDb, sqlite3_extended_errcode(writeDb)));

    // A big value goes into the one of its two files that the table does not name: the table's
    // record of it moves to that file only once the file is on disk, so a crash at any moment
    // leaves the record naming a whole file, old or new.
    std::optional<valuefiles::Record> file;
    if (value && value->value.size() >= valuefiles::kMinBytes && valuefiles::FileOf(path, key, 'a'))
    {
        // The first file of a key is slot a, generation 1; the next write goes to b as 2, then a
        // as 3. After a failed commit the record is unchanged, so a retry picks the same slot
        // again.
        file = valuefiles::Record{value->type, previous.file && previous.file->slot == 'a' ? 'b' : 'a',
                                  value->value.size(), previous.file ? previous.file->generation + 1 : 1};
        auto target = *valuefiles::FileOf(path, key, file->slot);
        if (maxValueFileBytes > 0 && static_cast<int64_t>(value->value.size()) > maxValueFileBytes)
            return failed(target.filename().string() + " would pass the store's size limit",
                          StoreProblem::Full);
        valuefiles::FileError fileError;
        if (!valuefiles::WriteDurably(target, value->value, fileError))
            return failed(fileError.detail, valuefiles::ProblemOf(fileError.code));
    }

    Statement st;
    const char* sql = value ? "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;"
                            : "DELETE FROM prefs WHERE key = ?1;";
    int rc = sqlite3_prepare_v2(writeDb, sql, -1, &st.stmt, nullptr);
    if (rc != SQLITE_OK)
        return failed(Describe(writeDb, rc));
    sqlite3_bind_text(st.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Declared outside the branch because it is bound with SQLITE_STATIC: SQLite keeps only the
    // pointer, so the text must live until the step has run.
    std::string recordText;
    if (file)
    {
        recordText = file->ToText();
        // The offset marks the row as a file record, which the queries for types of at least
        // kTypeOffset rely on.
        sqlite3_bind_int(st.stmt, 2, valuefiles::kTypeOffset + static_cast<int>(file->type));
        sqlite3_bind_text(st.stmt, 3, recordText.data(), static_cast<int>(recordText.size()), SQLITE_STATIC);
    }
    else if (value)
    {
        sqlite3_bind_int(st.stmt, 2, static_cast<int>(value->type));
        // An empty string still has a non-null data pointer, so it is stored as an empty blob and
        // meets the NOT NULL rule.
        sqlite3_bind_blob64(st.stmt, 3, value->value.data(), value->value.size(), SQLITE_STATIC);
    }
    rc = sqlite3_step(st.stmt);
    if (rc != SQLITE_DONE)
        return failed(Describe(writeDb, rc));
    sqlite3_finalize(st.stmt);
    // Cleared so that the destructor does not finalize it a second time.
    st.stmt = nullptr;
    if (!Exec(writeDb, "COMMIT;", &error))
        return failed(error);

    // Only after the commit: removing files earlier could leave the record naming a file that is
    // gone. A crash just before this leaves strays for the next opening to remove.
    if (previous.file && !file)
    {
        // Stored in the table again, or deleted: its files are no longer named by anything.
        std::error_code ec;
        for (char slot : {'a', 'b'})
            std::filesystem::remove(*valuefiles::FileOf(path, key, slot), ec);
    }
    // Only replacing or deleting a big inline value can free many pages at once, so ordinary
    // writes skip the check.
    if (previous.inlineBytes >= static_cast<int64_t>(valuefiles::kMinBytes))
        ReclaimFreePages();
    return {};
}

void SqlitePreferenceStore::ReclaimFreePages()
{
    auto number = [&](const char* sql)
    {
        Statement st;
        if (sqlite3_prepare_v2(writeDb, sql, -1, &st.stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(st.stmt) == SQLITE_ROW)
            return sqlite3_column_int64(st.stmt, 0);
        // A count that cannot be read becomes zero, which makes the test below give up.
        return sqlite3_int64{0};
    };
    int64_t free = number("PRAGMA freelist_count;");
    int64_t pageSize = number("PRAGMA page_size;");
    // With 4096-byte pages, 200 free ones make 819200 bytes and are left; 300 make 1228800, which
    // passes 1048576 and starts the VACUUM.
    if (free * pageSize < kReclaimBytes)
        return;
    // A big value that moved into its file (a store of an earlier version) leaves its pages free.
    std::string error;
    // Must run outside a transaction, hence after the commit. In WAL mode the rebuilt pages go to
    // the log first, and the checkpoint is what shrinks the file. A failure is only logged, as the
    // value is already stored.
    if (Exec(writeDb, "VACUUM;", &error))
        Exec(writeDb, "PRAGMA wal_checkpoint(TRUNCATE);", &error);
    if (!error.empty())
        Log::Warning("Preference store {}: giving back {} free bytes failed: {}", path.string(),
                     free * pageSize, error);
}

void SqlitePreferenceStore::WriterLoop()
{
    struct Item
    {
        std::string key;
        // Shares ownership, so the value outlives a replacement made by Hand while the mutex is
        // released.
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
                // Only the mark is cleared. The entry stays in pending so that lookups find the
                // value until its commit is done, and Hand can queue it again meanwhile.
                p.queued = false;
                batch.push_back({key, p.value, p.generation});
            }
        if (batch.empty())
        {
            if (stopping)
                break;
            // Left set, these marks would keep the wait condition true and the loop would spin.
            for (auto& [key, p] : pending)
                p.queued = false; // not writable any more: kept in memory
            idle.notify_all();
            continue;
        }
        // Restores the order in which the calls were made, so that older changes are committed
        // before newer ones.
        std::sort(batch.begin(), batch.end(),
                  [](const Item& a, const Item& b) { return a.generation < b.generation; });
        writing = true;
        // Released during the disk work, so callers can read and hand over values without waiting
        // for it.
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
            // If generation 7 was saved while Hand stored 8 under the same key, the numbers differ
            // and the entry stays for the next round.
            bool current = it != pending.end() && it->second.generation == batch[i].generation;
            if (results[i].ok())
            {
                if (current)
                    pending.erase(it);
            }
            else
                failure = results[i];
        }
        // Failed entries stay in pending unqueued, so they are tried again at the next change or
        // at closing, not in a tight loop. The last failure of the batch becomes the status; a
        // batch without one clears it while the store is writable.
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
        // Changes handed over during the last batch are still queued and get another round before
        // the thread ends.
        if (stopping &&
            !std::any_of(pending.begin(), pending.end(), [](const auto& p) { return p.second.queued; }))
            break;
    }
    idle.notify_all();
}

} // namespace platform
