// The key-value preference store: strings, integers and floats by key. One store is current
// for the whole game (the SQLite file on the desktop, a memory store in tests).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace platform
{

enum class PrefType
{
    String = 0,
    Int = 1,
    Float = 2,
};

class PreferenceStore
{
public:
    virtual ~PreferenceStore() = default;

    // Getters return the default when the key is missing or holds another type.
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
    // Writes are durable when they return; Save exists for callers that expect it.
    virtual void Save() {}

    struct Entry
    {
        PrefType type;
        std::string value;
    };
    virtual std::optional<Entry> Read(std::string_view key) const = 0;
    // Stores one value whole, or leaves the old value when the write fails (returns false).
    virtual bool Write(std::string_view key, PrefType type, std::string value) = 0;

    // The store the game uses; a memory store until one is set.
    static PreferenceStore& Current();
    static void SetCurrent(std::unique_ptr<PreferenceStore> store);
    // The default file: $XDG_DATA_HOME/outbreak-governor/prefs.sqlite3 (or ~/.local/share/...).
    static std::filesystem::path DefaultPath();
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

// One SQLite table (key, type, value) in WAL mode; each write is one transaction, so a crash
// leaves either the old or the new value, whole.
class SqlitePreferenceStore final : public PreferenceStore
{
public:
    // Opens (or creates) the file; IsOpen tells whether that worked. A store that could not be
    // opened keeps values in memory for this run and logs an error.
    explicit SqlitePreferenceStore(const std::filesystem::path& file);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool IsOpen() const { return db != nullptr; }
    const std::filesystem::path& File() const { return path; }

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::optional<Entry> Read(std::string_view key) const override;
    bool Write(std::string_view key, PrefType type, std::string value) override;

private:
    bool Exec(const char* sql) const;

    std::filesystem::path path;
    ::sqlite3* db = nullptr;
    MemoryPreferenceStore fallback;
};

} // namespace platform
