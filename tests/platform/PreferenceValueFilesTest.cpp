// Big values of the SQLite preference store, kept in two files beside it: the table names the
// current one, a store of the earlier layout (the value in the table) reads and moves over on its
// next write, a missing or cut-short file is a value that cannot be read (never "nothing stored"),
// a reader never sees a file that is being written, and files the table no longer names go.
#include "platform/PreferenceValueFiles.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

#include "support/StoreFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace platform;
using testing_support::FileBytes;

namespace
{
namespace fs = std::filesystem;

// A value of `size` bytes that tells its sequence number in every 4 KiB block.
std::string Numbered(long n, size_t size)
{
    std::string v(size, static_cast<char>('a' + n % 26));
    std::string mark = "<" + std::to_string(n) + ">";
    for (size_t at = 0; at + mark.size() <= size; at += 4096)
        v.replace(at, mark.size(), mark);
    return v;
}

// The sequence number of a whole value of `size` bytes; -1 when it is torn.
long NumberOf(const std::string& v, size_t size)
{
    if (v.size() != size || v.empty() || v[0] != '<')
        return -1;
    long n = std::strtol(v.c_str() + 1, nullptr, 10);
    return Numbered(n, size) == v ? n : -1;
}

struct Row
{
    int type = -1;
    std::string value;
};

// The table's row as SQLite itself shows it.
Row RawRow(const fs::path& file, const std::string& key)
{
    Row row;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?1;", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW)
    {
        row.type = sqlite3_column_int(st, 0);
        auto text = static_cast<const char*>(sqlite3_column_blob(st, 1));
        row.value.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return row;
}

class PreferenceValueFilesTest : public testing_support::StoreFolder
{
protected:
    PreferenceValueFilesTest() : StoreFolder("outbreak-value-files-") {}
    fs::path Slot(char slot) const { return fs::path(file.string() + "-USERDATA." + slot); }
};

TEST_F(PreferenceValueFilesTest, ABigValueIsWrittenIntoItsTwoFilesInTurnAndTheTableNamesTheCurrentOne)
{
    const size_t big = 1 << 20;
    {
        SqlitePreferenceStore store(file);
        store.SetString("USERDATA", Numbered(1, big));
        store.SetString("SoundAndLanguageSettings", "{}");
        store.Flush();
        EXPECT_EQ(FileBytes(Slot('a')), Numbered(1, big));
        EXPECT_FALSE(fs::exists(Slot('b')));
        store.SetString("USERDATA", Numbered(2, big + 100));
        store.Flush();
        EXPECT_EQ(FileBytes(Slot('b')), Numbered(2, big + 100));
        EXPECT_EQ(FileBytes(Slot('a')), Numbered(1, big)) << "the file before is kept until the next write";
        // A shorter value over the longer file before it: the file is cut to the value.
        store.SetString("USERDATA", Numbered(3, big - 100));
    }
    Row row = RawRow(file, "USERDATA");
    EXPECT_EQ(row.type, valuefiles::kTypeOffset + static_cast<int>(PrefType::String));
    EXPECT_EQ(row.value, "file a size " + std::to_string(big - 100) + " generation 3");
    EXPECT_EQ(FileBytes(Slot('a')), Numbered(3, big - 100));
    EXPECT_EQ(RawRow(file, "SoundAndLanguageSettings").value, "{}") << "small values stay in the table";

    SqlitePreferenceStore again(file);
    EXPECT_EQ(again.GetString("USERDATA"), Numbered(3, big - 100));
    EXPECT_EQ(again.GetInt("USERDATA", -1), -1) << "its type is kept";
    // Back into the table when it is small again, and the files go with it.
    again.SetString("USERDATA", "{}");
    again.Flush();
    EXPECT_EQ(RawRow(file, "USERDATA").type, 0);
    EXPECT_FALSE(fs::exists(Slot('a')));
    EXPECT_FALSE(fs::exists(Slot('b')));
    again.SetString("USERDATA", Numbered(4, big));
    again.DeleteKey("USERDATA");
    again.Flush();
    EXPECT_FALSE(again.HasKey("USERDATA"));
    EXPECT_FALSE(fs::exists(Slot('a')));
    EXPECT_FALSE(fs::exists(Slot('b')));
}

TEST_F(PreferenceValueFilesTest, AStoreOfTheEarlierLayoutReadsAndMovesItsBigValueOutOnTheNextWrite)
{
    // As the earlier version left it: WAL, the one table, the saved game in the table itself.
    const std::string game = Numbered(7, 3 << 20);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_exec(
            db,
            "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
            "type INTEGER NOT NULL, value BLOB NOT NULL);",
            nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO prefs (key, type, value) VALUES (?1, 0, ?2);", -1, &st, nullptr);
        for (auto [key, value] : {std::pair<std::string, std::string>{"USERDATA", game},
                                  {"SoundAndLanguageSettings", R"({"activeLanguageString":"de"})"}})
        {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_blob(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    ASSERT_GT(fs::file_size(file), 3u << 20);
    {
        SqlitePreferenceStore store(file);
        ASSERT_TRUE(store.Status().ok());
        EXPECT_EQ(store.GetString("USERDATA"), game) << "the game of the earlier layout reads";
        EXPECT_FALSE(fs::exists(Slot('a'))) << "nothing is written before a value is saved";
        store.SetString("USERDATA", Numbered(8, 3 << 20));
        store.Flush();
        EXPECT_TRUE(store.Status().ok()) << store.Status().detail;
    }
    EXPECT_EQ(FileBytes(Slot('a')), Numbered(8, 3 << 20));
    EXPECT_LT(fs::file_size(file), 1u << 20) << "the pages the game left in the table are given back";
    std::error_code ec;
    auto log = fs::file_size(file.string() + "-wal", ec);
    EXPECT_LT(ec ? 0 : log, 1u << 20);
    SqlitePreferenceStore again(file);
    EXPECT_EQ(again.GetString("USERDATA"), Numbered(8, 3 << 20));
    EXPECT_EQ(again.GetString("SoundAndLanguageSettings"), R"({"activeLanguageString":"de"})");
}

TEST_F(PreferenceValueFilesTest, AMissingOrCutShortFileIsAValueThatDoesNotReadAndIsKept)
{
    const size_t big = 1 << 20;
    struct Case
    {
        const char* name;
        void (*harm)(const fs::path& slot);
    };
    for (Case c : {Case{"missing", [](const fs::path& slot) { fs::remove(slot); }},
                   Case{"cut short", [](const fs::path& slot) { fs::resize_file(slot, 1000); }}})
    {
        SCOPED_TRACE(c.name);
        fs::remove(Slot('a'));
        fs::remove(Slot('b'));
        {
            SqlitePreferenceStore store(file);
            store.SetString("USERDATA", Numbered(1, big));
        }
        c.harm(Slot('a'));
        auto left = fs::exists(Slot('a')) ? FileBytes(Slot('a')) : std::string("(none)");
        LogCapture log;
        SqlitePreferenceStore store(file);
        auto found = store.Find("USERDATA");
        EXPECT_EQ(found.result, PreferenceStore::Lookup::Result::Failed) << "not taken for nothing stored";
        EXPECT_NE(found.error.find("prefs.sqlite3-USERDATA.a"), std::string::npos) << found.error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "USERDATA"));
        EXPECT_TRUE(store.Status().ok()) << "the rest of the store is written as before";
        // The player's new game goes into the other file; what is left of the old one stays.
        store.SetString("USERDATA", Numbered(2, big));
        store.Flush();
        EXPECT_EQ(store.Find("USERDATA").entry.value, Numbered(2, big));
        EXPECT_EQ(fs::exists(Slot('a')) ? FileBytes(Slot('a')) : std::string("(none)"), left);
    }
    // A record of the file that does not read.
    {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "UPDATE prefs SET value = 'file c size x' WHERE key = 'USERDATA';", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    }
    LogCapture log;
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.Find("USERDATA").result, PreferenceStore::Lookup::Result::Failed);
}

TEST_F(PreferenceValueFilesTest, AReaderWhileAnotherCopyWritesGetsWholeValuesOnly)
{
    const size_t size = 300 * 1024; // small enough for many writes while the reader reads
    {
        SqlitePreferenceStore store(file);
        store.SetString("USERDATA", Numbered(0, size));
    }
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0)
    {
        // The running copy: saves again and again, as fast as it can.
        SqlitePreferenceStore store(file);
        long n = NumberOf(store.GetString("USERDATA"), size);
        (void)!::write(ready[1], "y", 1);
        for (;;)
        {
            store.SetString("USERDATA", Numbered(++n, size));
            store.Flush();
        }
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    LogCapture quiet; // each second copy says it only reads
    int whole = 0, torn = 0, busy = 0;
    long last = -1;
    for (int i = 0; i < 200; ++i)
    {
        // A second copy of the game (it only reads) starting while the first one saves.
        SqlitePreferenceStore reader(file);
        EXPECT_EQ(reader.Status().problem, StoreProblem::OtherCopy);
        auto found = reader.Find("USERDATA");
        if (found.result != PreferenceStore::Lookup::Result::Found)
        {
            ++busy;
            continue;
        }
        long n = NumberOf(found.entry.value, size);
        n < 0 ? ++torn : ++whole;
        EXPECT_GE(n, last) << "a newer value was read before";
        last = std::max(last, n);
    }
    ::kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_GT(whole, 0);
    std::printf("reader while writing: %d whole, %d while it was being written, %d torn (last %ld)\n", whole,
                busy, torn, last);
}

TEST_F(PreferenceValueFilesTest, FilesTheTableNoLongerNamesAreRemovedOnOpenAndNothingElse)
{
    {
        SqlitePreferenceStore store(file);
        store.SetString("USERDATA", Numbered(1, 1 << 20));
        store.Flush();
        store.SetString("USERDATA", Numbered(2, 1 << 20));
    }
    // What a crash between a key's deletion and the removal of its files leaves, and files that are
    // not the store's.
    const fs::path stray = file.string() + "-AchievementData.b";
    std::ofstream(stray) << "left behind";
    for (const char* other : {"prefs.sqlite3-USERDATA.c", "prefs.sqlite3-%55SERDATA.a", "notes.txt",
                              "prefs.sqlite3.lock.a", "other.sqlite3-USERDATA.a"})
        std::ofstream(dir / other) << "not the store's";
    {
        SqlitePreferenceStore store(file);
        EXPECT_EQ(store.GetString("USERDATA"), Numbered(2, 1 << 20));
    }
    EXPECT_FALSE(fs::exists(stray));
    EXPECT_TRUE(fs::exists(Slot('a')));
    EXPECT_TRUE(fs::exists(Slot('b')));
    for (const char* other : {"prefs.sqlite3-USERDATA.c", "prefs.sqlite3-%55SERDATA.a", "notes.txt",
                              "prefs.sqlite3.lock.a", "other.sqlite3-USERDATA.a"})
        EXPECT_TRUE(fs::exists(dir / other)) << other;
}

TEST(PreferenceValueFileNames, KeysMakePlainFileNamesThatReadBack)
{
    const fs::path store = "/some/folder/prefs.sqlite3";
    struct Case
    {
        std::string key;
        const char* name; // nullptr: kept in the table
    };
    for (const Case& c : {Case{"USERDATA", "prefs.sqlite3-USERDATA.a"},
                          Case{"Achievement Data", "prefs.sqlite3-Achievement%20Data.a"},
                          Case{"../../etc/passwd", "prefs.sqlite3-%2E%2E%2F%2E%2E%2Fetc%2Fpasswd.a"},
                          Case{"Türkiye", "prefs.sqlite3-T%C3%BCrkiye.a"}, Case{"", nullptr},
                          Case{std::string(200, 'k'), nullptr}})
    {
        SCOPED_TRACE(c.key);
        auto file = valuefiles::FileOf(store, c.key, 'a');
        if (!c.name)
        {
            EXPECT_FALSE(file);
            continue;
        }
        ASSERT_TRUE(file);
        EXPECT_EQ(file->parent_path(), store.parent_path()) << "always beside the store";
        EXPECT_EQ(file->filename().string(), c.name);
        EXPECT_EQ(valuefiles::KeyOfFile("prefs.sqlite3", c.name), c.key);
    }
    for (const char* other : {"prefs.sqlite3-wal", "prefs.sqlite3-shm", "prefs.sqlite3-journal",
                              "prefs.sqlite3.lock", "prefs.sqlite3-USERDATA.c", "prefs.sqlite3-.a",
                              "prefs.sqlite3-%55SERDATA.a", "prefs.sqlite3-%zz.a", "prefs.sqlite3-a%2.a"})
        EXPECT_FALSE(valuefiles::KeyOfFile("prefs.sqlite3", other)) << other;

    valuefiles::Record record{PrefType::Int, 'b', 123, 45};
    EXPECT_EQ(valuefiles::Record::Parse(valuefiles::kTypeOffset + 1, record.ToText()), record);
    EXPECT_FALSE(valuefiles::Record::Parse(1, record.ToText())) << "a value in the table";
    for (const char* bad : {"", "file c size 1 generation 1", "file a size x generation 1", "file a size 1",
                            "file a size 1 generation 1 more"})
        EXPECT_FALSE(valuefiles::Record::Parse(valuefiles::kTypeOffset, bad)) << bad;
}

} // namespace
