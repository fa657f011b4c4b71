/*
 * Implements the typed getters and setters on top of the virtual Read and Write, along with the
 * current-store slot, problem reporting and the in-memory store. Numbers travel as text tagged
 * with their type, so a getter checks the tag before it parses. Problems pass through the
 * dispatcher to one signal shared by all stores.
 */
#include "platform/PreferenceStore.h"

#include "platform/Application.h"
#include "platform/Dispatcher.h"
#include "platform/Log.h"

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
    // Parsing ignores the locale. Text that is no number or is out of int32 range sets ec and
    // yields the fallback; characters after a valid number are ignored.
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
    // Writes the shortest text that parses back to the same float, such as 0.1 for 0.1f. No
    // terminator is added, so r.ptr marks the end.
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    Write(key, PrefType::Float, std::string(buf, r.ptr));
}

PreferenceStore& PreferenceStore::Current()
{
    auto& s = CurrentStore();
    // Also reached after SetCurrent was given null: the next call then starts a new, empty memory
    // store.
    if (!s)
        s = std::make_unique<MemoryPreferenceStore>();
    return *s;
}

void PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store)
{
    // The previous store is destroyed here, so references obtained earlier from Current must no
    // longer be used.
    CurrentStore() = std::move(store);
}

PreferenceStore::Lookup PreferenceStore::Find(std::string_view key) const
{
    // Starts as Missing and can only become Found here; a store whose reads can fail has to
    // override this to report Failed.
    Lookup out;
    if (auto e = Read(key))
    {
        out.result = Lookup::Result::Found;
        out.entry = std::move(*e);
    }
    return out;
}

Signal<const StoreStatus&>& PreferenceStore::OnProblem()
{
    static Signal<const StoreStatus&> signal;
    return signal;
}

void PreferenceStore::ReportProblem(StoreStatus status)
{
    // The status is moved into the closure because the handlers run later, after this call has
    // returned.
    Dispatcher::Enqueue([status = std::move(status)] { OnProblem().Raise(status); });
}

const char* ToString(StoreProblem problem)
{
    switch (problem)
    {
    case StoreProblem::None:
        return "none";
    case StoreProblem::CannotOpen:
        return "cannot be opened";
    case StoreProblem::Damaged:
        return "damaged";
    case StoreProblem::ReadOnly:
        return "read-only";
    case StoreProblem::Full:
        return "full";
    case StoreProblem::Locked:
        return "locked by another program";
    case StoreProblem::OtherCopy:
        return "used by another running copy of the game";
    case StoreProblem::WriteFailed:
        return "write failed";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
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
    // Found first and erased by iterator, since the map's transparent comparison lets find take a
    // string_view without building a string.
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
    // Replaces type and value together, so a key may change from one type to another.
    values.insert_or_assign(std::string(key), Entry{type, std::move(value)});
    return true;
}

} // namespace platform
