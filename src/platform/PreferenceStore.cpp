#include "platform/PreferenceStore.h"

#include "platform/Application.h"
#include "platform/Log.h"

#include <sqlite3.h>

#include <charconv>
#include <cstring>

namespace platform
{
namespace
{
std::unique_ptr<PreferenceStore>& CurrentStore()
{
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

// Removes a prepared statement at the end of a scope.
struct Statement
{
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};
} // namespace

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const
{
    auto e = Read(key);
    if (!e || e->type != PrefType::String)
        return std::string(fallback);
    return e->value;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t fallback) const
{
    auto e = Read(key);
    if (!e || e->type != PrefType::Int)
        return fallback;
    int32_t v = fallback;
    auto r = std::from_chars(e->value.data(), e->value.data() + e->value.size(), v);
    return r.ec == std::errc() ? v : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const
{
    auto e = Read(key);
    if (!e || e->type != PrefType::Float)
        return fallback;
    float v = fallback;
    auto r = std::from_chars(e->value.data(), e->value.data() + e->value.size(), v);
    return r.ec == std::errc() ? v : fallback;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value)
{
    Write(key, PrefType::Int, std::to_string(value));
}

void PreferenceStore::SetFloat(std::string_view key, float value)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    Write(key, PrefType::Float, std::string(buf, r.ptr));
}

PreferenceStore& PreferenceStore::Current()
{
    auto& s = CurrentStore();
    if (!s)
        s = std::make_unique<MemoryPreferenceStore>();
    return *s;
}

void PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store)
{
    CurrentStore() = std::move(store);
}

std::filesystem::path PreferenceStore::DefaultPath()
{
    return Application::persistentDataPath() / "prefs.sqlite3";
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const
{
    return values.find(key) != values.end();
}

void MemoryPreferenceStore::DeleteKey(std::string_view key)
{
    if (auto it = values.find(key); it != values.end())
        values.erase(it);
}

std::optional<PreferenceStore::Entry> MemoryPreferenceStore::Read(std::string_view key) const
{
    auto it = values.find(key);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

bool MemoryPreferenceStore::Write(std::string_view key, PrefType type, std::string value)
{
    values.insert_or_assign(std::string(key), Entry{type, std::move(value)});
    return true;
}

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& file) : path(file)
{
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    if (sqlite3_open_v2(file.string().c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
    {
        Log::Error(
            "Preference store {} could not be opened: {}; settings and progress are kept only for this run",
            file.string(), db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        db = nullptr;
        return;
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL with full sync: a committed transaction survives a crash, an unfinished one vanishes.
    if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=FULL;") ||
        !Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
              "value BLOB NOT NULL);"))
    {
        Log::Error("Preference store {} is not usable: {}", file.string(), sqlite3_errmsg(db));
        sqlite3_close(db);
        db = nullptr;
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore()
{
    if (db)
        sqlite3_close(db);
}

bool SqlitePreferenceStore::Exec(const char* sql) const
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK)
    {
        Log::Error("Preference store: {} failed: {}", sql, err ? err : "unknown error");
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const
{
    if (!db)
        return fallback.HasKey(key);
    return Read(key).has_value();
}

void SqlitePreferenceStore::DeleteKey(std::string_view key)
{
    if (!db)
        return fallback.DeleteKey(key);
    Statement st;
    if (sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1;", -1, &st.stmt, nullptr) != SQLITE_OK)
        return;
    sqlite3_bind_text(st.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st.stmt) != SQLITE_DONE)
        Log::Error("Preference store: deleting '{}' failed: {}", key, sqlite3_errmsg(db));
}

void SqlitePreferenceStore::DeleteAll()
{
    if (!db)
        return fallback.DeleteAll();
    Exec("DELETE FROM prefs;");
}

std::optional<PreferenceStore::Entry> SqlitePreferenceStore::Read(std::string_view key) const
{
    if (!db)
        return fallback.Read(key);
    Statement st;
    if (sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?1;", -1, &st.stmt, nullptr) !=
        SQLITE_OK)
        return std::nullopt;
    sqlite3_bind_text(st.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(st.stmt);
    if (rc != SQLITE_ROW)
    {
        if (rc != SQLITE_DONE)
            Log::Error("Preference store: reading '{}' failed: {}", key, sqlite3_errmsg(db));
        return std::nullopt;
    }
    Entry e;
    e.type = static_cast<PrefType>(sqlite3_column_int(st.stmt, 0));
    const void* blob = sqlite3_column_blob(st.stmt, 1);
    int size = sqlite3_column_bytes(st.stmt, 1);
    if (blob && size > 0)
        e.value.assign(static_cast<const char*>(blob), static_cast<size_t>(size));
    return e;
}

bool SqlitePreferenceStore::Write(std::string_view key, PrefType type, std::string value)
{
    if (!db)
        return fallback.Write(key, type, std::move(value));
    // One statement in autocommit mode is one transaction: the value is stored whole or not at all.
    Statement st;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;",
                           -1, &st.stmt, nullptr) != SQLITE_OK)
    {
        Log::Error("Preference store: preparing a write failed: {}", sqlite3_errmsg(db));
        return false;
    }
    sqlite3_bind_text(st.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st.stmt, 2, static_cast<int>(type));
    sqlite3_bind_blob64(st.stmt, 3, value.data(), value.size(), SQLITE_STATIC);
    if (sqlite3_step(st.stmt) != SQLITE_DONE)
    {
        Log::Error("Preference store: writing '{}' ({} bytes) failed: {}", key, value.size(),
                   sqlite3_errmsg(db));
        return false;
    }
    return true;
}

} // namespace platform
