// The files beside the SQLite preference store that hold its big values (a saved game), one pair per
// key written in turn, and the short record in the store's table that names the current one.
#pragma once

#include "platform/PreferenceStore.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::valuefiles
{

// Values of at least this size are kept in a file beside the store: written once and synced, where a
// value in the table would be written twice (the log, then the database).
inline constexpr size_t kMinBytes = 256 * 1024;
// The table's type column of a value kept in a file: this plus its PrefType. Older versions of the
// game read it as a value of another kind, which they keep as it is.
inline constexpr int kTypeOffset = 16;

// What the table holds for a value kept in a file: which of the key's two files, its size, and a
// number that grows with each write (a reader that sees the same number before and after reading the
// file read a file that was not being written).
struct Record
{
    PrefType type = PrefType::String;
    char slot = 'a'; // 'a' or 'b'
    uint64_t size = 0;
    uint64_t generation = 0;

    std::string ToText() const;
    // The record of a table row of type `storedType`; none when the row holds the value itself or
    // the text is not such a record.
    static std::optional<Record> Parse(int storedType, std::string_view text);
    bool operator==(const Record&) const = default;
};

bool IsFileType(int storedType);

// The file of `key`'s slot beside `store` ("prefs.sqlite3-USERDATA.a"); none for a key whose name
// does not make a short file name (it is then kept in the table).
std::optional<std::filesystem::path> FileOf(const std::filesystem::path& store, std::string_view key,
                                            char slot);
// The key whose file `name` is, for the store named `storeName`; none for any other file.
std::optional<std::string> KeyOfFile(std::string_view storeName, std::string_view name);

// What went wrong with a file, in the system's words.
struct FileError
{
    int code = 0; // errno
    std::string detail;
};

// Writes `value` into `file` over what it held, cut to the value's size, and syncs it and its folder,
// so that it is on disk under its name when this returns true.
bool WriteDurably(const std::filesystem::path& file, std::string_view value, FileError& error);
// Reads `size` bytes of `file`.
bool ReadWhole(const std::filesystem::path& file, uint64_t size, std::string& out, FileError& error);

// What a failed file write means for the player's saves.
StoreProblem ProblemOf(int code);

} // namespace platform::valuefiles
