// The key-value preference store: strings, integers and floats by key. One store is current
// for the whole game (the SQLite file on the desktop, a memory store in tests). A store tells
// what keeps it from saving (Status) and raises OnProblem on the main thread whenever a value
// handed to it does not reach the disk.
#pragma once

#include "platform/Signal.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

struct sqlite3;

namespace platform
{

enum class PrefType
{
    String = 0,
    Int = 1,
    Float = 2,
};

// What keeps a store from keeping the values it is given.
enum class StoreProblem
{
    None,
    CannotOpen,  // the file or its folder cannot be opened or made
    Damaged,     // the file is not a store of ours, or some of its pages are damaged
    ReadOnly,    // the file or its disk cannot be written
    Full,        // the disk (or the store's size limit) is full
    Locked,      // another program holds the file's lock
    OtherCopy,   // another running copy of the game uses the same store
    WriteFailed, // any other failure to write
};

const char* ToString(StoreProblem problem);

struct StoreStatus
{
    StoreProblem problem = StoreProblem::None;
    // The system's own words (SQLite's or the operating system's message); empty when none.
    std::string detail;

    bool ok() const { return problem == StoreProblem::None; }
    bool operator==(const StoreStatus&) const = default;
};

class PreferenceStore
{
public:
    virtual ~PreferenceStore() = default;

    // Getters return the default when the key is missing, holds another type or cannot be read.
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    void SetString(std::string_view key, std::string_view value)
    {
        Write(key, PrefType::String, std::string(value));
    }
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Kept for callers that expect it; see Flush.
    virtual void Save() { Flush(); }

    struct Entry
    {
        PrefType type;
        std::string value;
    };
    virtual std::optional<Entry> Read(std::string_view key) const = 0;
    // Stores one value whole, or leaves the old value on disk. False when the store knows at once
    // that the value will not reach the disk; the value is still seen by reads of this run.
    // A failure found later (a store that writes in the background) is told by OnProblem.
    virtual bool Write(std::string_view key, PrefType type, std::string value) = 0;

    // A read that tells a missing key from one that could not be read (a damaged or locked file),
    // so that a failed read is never taken for "nothing stored".
    struct Lookup
    {
        enum class Result
        {
            Missing,
            Found,
            Failed,
        };
        Result result = Result::Missing;
        Entry entry{PrefType::String, {}};
        std::string error; // why it failed
    };
    virtual Lookup Find(std::string_view key) const;

    // What keeps the store from saving now; None while it saves.
    virtual StoreStatus Status() const { return {}; }
    // Waits until every value handed over so far is on disk or has failed.
    virtual void Flush() {}

    // The store the game uses; a memory store until one is set.
    static PreferenceStore& Current();
    static void SetCurrent(std::unique_ptr<PreferenceStore> store);
    // The default file: $XDG_DATA_HOME/outbreak-governor/prefs.sqlite3 (or ~/.local/share/...).
    static std::filesystem::path DefaultPath();

    // Raised on the main thread (at the next frame's update) each time a value does not reach the
    // disk, with what keeps it from there.
    static Signal<const StoreStatus&>& OnProblem();

protected:
    // Queues OnProblem for the main thread; callable from any thread.
    static void ReportProblem(StoreStatus status);
};

class MemoryPreferenceStore final : public PreferenceStore
{
public:
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override { values.clear(); }
    std::optional<Entry> Read(std::string_view key) const override;
    bool Write(std::string_view key, PrefType type, std::string value) override;

private:
    std::map<std::string, Entry, std::less<>> values;
};

// One SQLite table (key, type, value) in WAL mode; each value is one transaction, so a crash
// leaves either the old or the new value, whole. A big value (a saved game) is kept in one of two
// files beside the store ("prefs.sqlite3-USERDATA.a" and ".b"), written in turn and synced before
// the transaction that makes the table name it, so it is written once rather than twice. Values are handed to
// a writer thread, so the main thread never waits for the disk or for another program's lock; reads of this
// run see the values handed over at once. A lock file beside the store ("prefs.sqlite3.lock") keeps a second
// running copy of the game from writing: that copy reads the store and keeps its own values in
// memory. A store that cannot be written (read-only, damaged, taken by another copy) is never
// written at all and keeps the run's values in memory.
class SqlitePreferenceStore final : public PreferenceStore
{
public:
    struct Options
    {
        // Opens an existing file for reading only: no folder, file or lock file is made, and
        // nothing is ever written (outbreak-tool).
        bool readOnly = false;
        // More than 0: the file may not grow beyond this many pages (what a full disk does).
        int64_t maxPageCount = 0;
        // How long the writer thread waits for another program's lock before it reports it.
        int writerBusyTimeoutMs = 500;
    };

    explicit SqlitePreferenceStore(const std::filesystem::path& file) : SqlitePreferenceStore(file, Options{})
    {
    }
    SqlitePreferenceStore(const std::filesystem::path& file, Options options);
    // Writes what is still pending, then closes.
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // The file could be opened (for reading at least).
    bool IsOpen() const { return readDb != nullptr; }
    const std::filesystem::path& File() const { return path; }
    // The lock file that tells running copies of the game apart.
    static std::filesystem::path LockFile(const std::filesystem::path& store);

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::optional<Entry> Read(std::string_view key) const override;
    bool Write(std::string_view key, PrefType type, std::string value) override;
    Lookup Find(std::string_view key) const override;
    StoreStatus Status() const override;
    void Flush() override;

private:
    // A value of this run that is not on disk yet (or whose write failed); no value: deleted.
    struct Pending
    {
        std::shared_ptr<const Entry> value;
        uint64_t generation = 0;
        bool queued = false;
    };

    void Open(const Options& options);
    void OpenReadOnly();
    bool Exec(::sqlite3* db, const char* sql, std::string* error = nullptr) const;
    // Marks the store as not writable for the rest of the run.
    void StopWriting(StoreStatus why);
    void Hand(std::string_view key, std::shared_ptr<const Entry> value);
    void WriterLoop();
    // One value (or its deletion) as one transaction on the writer's connection.
    StoreStatus Commit(const std::string& key, const Entry* value);
    // Gives the disk back the pages a big value left when it moved into its file.
    void ReclaimFreePages();
    // Removes files of big values that the table no longer names (a crash between the two).
    void RemoveStrayValueFiles();
    void NoteReadFailure(int code, const std::string& message) const;

    std::filesystem::path path;
    ::sqlite3* readDb = nullptr;  // the main thread's connection
    ::sqlite3* writeDb = nullptr; // the writer thread's connection
    int lockFd = -1;
    int64_t maxValueFileBytes = 0; // more than 0: the size limit of a test's store

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::map<std::string, Pending, std::less<>> pending;
    uint64_t generation = 0;
    bool writing = false;          // the writer thread is committing a batch
    bool stopping = false;         // the destructor asks the writer to finish
    mutable bool writable = false; // values are written to the file
    mutable StoreStatus status;
    std::thread writer;
};

} // namespace platform
