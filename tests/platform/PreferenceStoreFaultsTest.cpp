// The SQLite preference store when its file cannot take what the game gives it: a garbage file,
// damaged pages, a read-only file, a full disk, a lock held by another program, a second running
// copy of the game. Each time the store says why, keeps the run's values in memory and leaves
// what is on disk as it was.
#include "platform/Dispatcher.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

#include "support/StoreFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace platform;
using testing_support::FileBytes;

namespace
{
namespace fs = std::filesystem;

// Builds or harms a store on disk, opens SqlitePreferenceStore on it and compares the status, the
// values read back, the reports and the bytes left in the folder. The fixture listens on the
// process-wide OnProblem(), but reports wait in the Dispatcher, so told fills only when
// DeliverReports() runs the queue. Accepted saves are finished by a writer, hence the Flush()
// before their outcome is checked. Cases that need a process limit, another user or a second
// process use fork(), and their results come back as an exit code or as a byte through a pipe.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class PreferenceStoreFaultsTest : public testing_support::StoreFolder
{
protected:
    PreferenceStoreFaultsTest() : StoreFolder("outbreak-store-faults-") {}
    void SetUp() override
    {
        StoreFolder::SetUp();
        // Drops reports still queued from an earlier test, which would otherwise be counted in
        // told.
        Dispatcher::Clear();
        listener = PreferenceStore::OnProblem().Add([this](const StoreStatus& s) { told.push_back(s); });
    }
    void TearDown() override
    {
        // The listener captures this fixture while OnProblem() outlives it, so it has to go before
        // the fixture does.
        PreferenceStore::OnProblem().Remove(listener);
        Dispatcher::Clear();
        StoreFolder::TearDown();
    }

    // A store as the game leaves it: a saved game and settings, closed; and a big record, which the
    // store keeps in a file beside it.
    void MakeStore()
    {
        // The store closes at the end of this method. A test that opens the file afterwards is
        // then the only copy, and what it finds was read from disk.
        SqlitePreferenceStore store(file);
        ASSERT_TRUE(store.IsOpen());
        store.SetString("USERDATA", std::string(20000, 'g'));
        store.SetString("SoundAndLanguageSettings", R"({"activeLanguageString":"de"})");
        store.SetString("BigRecord", BigRecord());
    }
    static std::string BigRecord() { return std::string(1 << 20, 'b'); }

    // Runs the frame's update queue, where the store's reports reach the game.
    void DeliverReports() { Dispatcher::RunUpdateQueue(); }

    // The stored game's file and its neighbours, byte for byte.
    std::vector<std::pair<std::string, std::string>> Folder() const
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.emplace_back(e.path().filename().string(), FileBytes(e.path()));
        // Directory order is unspecified, so sorting makes two snapshots comparable. It also puts
        // the store's own file first, because its name is a prefix of its neighbours' names.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::vector<StoreStatus> told;
    ListenerId listener = 0;
};

// What a store that cannot write does with a value of this run: kept in memory, refused, told.
void ExpectKeptInMemoryAndTold(PreferenceStore& store, std::vector<StoreStatus>& told,
                               const std::function<void()>& deliver, StoreProblem problem)
{
    // Earlier reports are dropped so that the count of exactly one below belongs to this write
    // alone.
    told.clear();
    EXPECT_FALSE(store.Write("difficulty", PrefType::Int, "2")) << "the store says at once it cannot save";
    EXPECT_EQ(store.GetInt("difficulty"), 2) << "the run goes on with the value";
    // The callback has to run the update queue; until then told stays empty even though the write
    // was already refused.
    deliver();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].problem, problem);
    EXPECT_FALSE(told[0].detail.empty());
}

TEST_F(PreferenceStoreFaultsTest, AGarbageFileIsDamagedAndNeverWritten)
{
    const std::string garbage =
        "this is not a database, but it is the player's file\n" + std::string(5000, 'x');
    WriteBytes(file, garbage);
    LogCapture log;
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.Status().problem, StoreProblem::Damaged);
    auto found = store.Find("USERDATA");
    EXPECT_EQ(found.result, PreferenceStore::Lookup::Result::Failed) << "not taken for an empty store";
    ExpectKeptInMemoryAndTold(
        store, told, [&] { DeliverReports(); }, StoreProblem::Damaged);
    // Gives a pending write its chance to reach the disk, so that the byte comparison below would
    // notice it.
    store.Flush();
    EXPECT_EQ(FileBytes(file), garbage);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
}

TEST_F(PreferenceStoreFaultsTest, DamagedPagesStopTheWritesAndKeepTheFile)
{
    MakeStore();
    std::string bytes = FileBytes(file);
    // The scribbling covers bytes 4096 to 12287, so the file must be longer than 12288 bytes. Page
    // 1 stays intact: the file still looks like a database, and the damage shows when a value is
    // read.
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Pages 2 and 3 hold the table and its index: scribble over them.
    for (size_t i = 4096; i < 3 * 4096; ++i)
        bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
    WriteBytes(file, bytes);
    // Taken after the damage: the store has to keep the harmed bytes as they are, not repair them.
    auto before = Folder();

    LogCapture log;
    SqlitePreferenceStore store(file);
    auto found = store.Find("SoundAndLanguageSettings");
    EXPECT_EQ(found.result, PreferenceStore::Lookup::Result::Failed);
    EXPECT_EQ(store.Status().problem, StoreProblem::Damaged);
    DeliverReports();
    ASSERT_EQ(told.size(), 1u) << "the damage found by a read is told";
    ExpectKeptInMemoryAndTold(
        store, told, [&] { DeliverReports(); }, StoreProblem::Damaged);
    store.Flush();
    // The first entry of the sorted snapshot is the store file itself.
    EXPECT_EQ(FileBytes(file), before.front().second);
}

// The child runs `body` and exits with its result; the parent waits for it.
int InChild(const std::function<int()>& body)
{
    pid_t child = fork();
    // The child leaves with _exit(), so it never returns into the test framework or runs the
    // parent's clean-up. A failed EXPECT in the child would not reach the parent, which is why the
    // bodies return a number.
    if (child == 0)
        _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    // An exit code holds 8 bits. The bodies add up flags to at most 31 and use 90 for a failed
    // preparation, so 100 is free to mean that the child ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST_F(PreferenceStoreFaultsTest, AFullDiskKeepsTheOldValueAndTellsEachFailedSave)
{
    MakeStore();
    int64_t pages = static_cast<int64_t>(fs::file_size(file) / 4096);
    SqlitePreferenceStore::Options options;
    // 200000 bytes need about 49 pages of 4096. The 2 spare pages and the roughly 5 of the old
    // 20000-byte value cannot hold them, while a three-letter country code fits.
    options.maxPageCount = pages + 2; // room for small values, not for a saved game
    {
        SqlitePreferenceStore store(file, options);
        ASSERT_TRUE(store.Status().ok());
        EXPECT_TRUE(store.Write("USERDATA", PrefType::String, std::string(200000, 'n')))
            << "handed to the writer: the main thread does not wait for the disk";
        // Write() only reported that the value was accepted; the failure is known once the writer
        // has finished.
        store.Flush();
        EXPECT_EQ(store.Status().problem, StoreProblem::Full);
        EXPECT_EQ(store.GetString("USERDATA"), std::string(200000, 'n')) << "kept for the run";
        DeliverReports();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].problem, StoreProblem::Full);

        // A later save fails again and is told again; a small value still fits.
        EXPECT_TRUE(store.Write("LastCountry", PrefType::String, "DEU"));
        store.Flush();
        DeliverReports();
        EXPECT_EQ(told.size(), 2u);
        // The small value was saved, but the big one still waits and failed again with this save,
        // so the store as a whole remains Full.
        EXPECT_EQ(store.Status().problem, StoreProblem::Full);
    }
    // Opened without the page limit and after the first store is gone, so its in-memory value
    // cannot hide what is on disk.
    SqlitePreferenceStore again(file);
    EXPECT_EQ(again.GetString("USERDATA"), std::string(20000, 'g'))
        << "the saved game on disk is the old one";
    EXPECT_EQ(again.GetString("LastCountry"), "DEU");
}

TEST_F(PreferenceStoreFaultsTest, ABigValueThatDoesNotFitKeepsTheOldOneAndIsTold)
{
    MakeStore();
    auto before = FileBytes(file.string() + "-BigRecord.a");
    ASSERT_EQ(before, BigRecord());
    struct Case
    {
        const char* name;
        bool realLimit; // the system's own limit on file sizes, else the store's size limit
    };
    // Both cases run on the same files. The second starts from the old record only because the
    // first must have left it untouched.
    for (Case c : {Case{"the store's size limit", false}, Case{"the system's file size limit", true}})
    {
        SCOPED_TRACE(c.name);
        // The limit set below applies to the whole process, and an ordinary user cannot raise a
        // lowered hard limit again, so it is confined to a child.
        int failed = InChild(
            [&]
            {
                Dispatcher::Clear();
                SqlitePreferenceStore::Options options;
                if (c.realLimit)
                {
                    // Writes beyond 512 KB fail with EFBIG, as on a full disk.
                    std::signal(SIGXFSZ, SIG_IGN);
                    // 512 KB is a quarter of the 2 MB value to be written. SIGXFSZ has to be
                    // ignored beforehand, since by default it ends the process before the write
                    // can return its error.
                    rlimit limit{512 * 1024, 512 * 1024};
                    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                        return 90;
                }
                else
                    options.maxPageCount = 64;
                std::vector<StoreStatus> seen;
                // The listener is not removed because the child ends right after. It refers to
                // seen, which is declared before the store and so outlives it.
                PreferenceStore::OnProblem().Add([&](const StoreStatus& s) { seen.push_back(s); });
                SqlitePreferenceStore store(file, options);
                // Each failed check sets its own bit: a result of 20, for example, means 4 and 16,
                // a wrong status and a wrong report.
                int bad = store.Status().ok() ? 0 : 1;
                bad |= store.Write("BigRecord", PrefType::String, std::string(2 << 20, 'n')) ? 0 : 2;
                store.Flush();
                bad |= store.Status().problem != StoreProblem::Full ? 4 : 0;
                bad |= store.GetString("BigRecord") != std::string(2 << 20, 'n') ? 8 : 0;
                Dispatcher::RunUpdateQueue();
                bad |= seen.size() != 1 || seen[0].problem != StoreProblem::Full || seen[0].detail.empty()
                           ? 16
                           : 0;
                return bad;
            });
        EXPECT_EQ(failed, 0) << "1 opened, 2 handed over, 4 full, 8 run's value, 16 told";
        // The child has been waited for, so its hold on the store is gone and this process reads
        // the disk as the only copy.
        SqlitePreferenceStore again(file);
        EXPECT_EQ(again.GetString("BigRecord"), BigRecord()) << "the value on disk is the old one";
        EXPECT_EQ(FileBytes(file.string() + "-BigRecord.a"), before);
    }
}

TEST_F(PreferenceStoreFaultsTest, AReadOnlyFileIsReadAndNeverWritten)
{
    MakeStore();
    ::chmod(file.c_str(), 0444);
    ::chmod(dir.c_str(), 0555);
    // Taken after the modes are changed. It compares names and contents, so a file newly made
    // beside the store would show up too.
    auto before = Folder();
    // Root writes any file: the store is opened by an ordinary user then.
    int failed = InChild(
        [&]
        {
            // The group is changed first: once the user id is no longer root's, the process may
            // not change its group. A failure returns 90, outside the flag values.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                return 90;
            Dispatcher::Clear();
            std::vector<StoreStatus> seen;
            PreferenceStore::OnProblem().Add([&](const StoreStatus& s) { seen.push_back(s); });
            SqlitePreferenceStore store(file);
            int bad = 0;
            bad |= store.Status().problem != StoreProblem::ReadOnly ? 1 : 0;
            bad |= store.GetString("SoundAndLanguageSettings") != R"({"activeLanguageString":"de"})" ? 2 : 0;
            // Shares bit 2 with the line before: one value comes from the table, the other from
            // the file beside it, and both must be readable.
            bad |= store.GetString("BigRecord") != BigRecord() ? 2 : 0;
            bad |= store.Write("difficulty", PrefType::Int, "2") ? 4 : 0;
            bad |= store.GetInt("difficulty") != 2 ? 8 : 0;
            Dispatcher::RunUpdateQueue();
            bad |= seen.size() != 1 || seen[0].problem != StoreProblem::ReadOnly ? 16 : 0;
            return bad;
        });
    EXPECT_EQ(failed, 0) << "1 status, 2 read, 4 write refused, 8 run's value, 16 told";
    EXPECT_EQ(Folder(), before) << "no file made or changed";
}

TEST_F(PreferenceStoreFaultsTest, ASecondRunningCopyOnlyReads)
{
    MakeStore();
    // The ready pipe carries the child's byte to the parent, the done pipe the parent's byte back.
    // They order the two processes without any sleeping.
    int ready[2];
    int done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    // Forked while this process has no store open, because an SQLite connection must not be
    // carried across a fork.
    pid_t first = fork();
    if (first == 0)
    {
        // The first copy: holds the store open until told to close.
        SqlitePreferenceStore store(file);
        char c = store.Status().ok() ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        // _exit() skips the store's destructor, so the lock is released by the end of the process
        // and not by an orderly close.
        _exit(0);
    }
    char c = 0;
    // Blocks until the child has opened the store. Without this wait the parent could open it
    // first and become the first copy itself.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    std::string gameOnDisk = std::string(20000, 'g');
    {
        SqlitePreferenceStore second(file);
        EXPECT_EQ(second.Status().problem, StoreProblem::OtherCopy);
        EXPECT_EQ(second.GetString("USERDATA"), gameOnDisk) << "the second copy reads the store";
        EXPECT_EQ(second.GetString("BigRecord"), BigRecord());
        ExpectKeptInMemoryAndTold(
            second, told, [&] { DeliverReports(); }, StoreProblem::OtherCopy);
        // A key that already exists is refused as well, and the check after reopening shows that
        // the old game survived.
        EXPECT_FALSE(second.Write("USERDATA", PrefType::String, "{}"));
    }
    (void)!::write(done[1], "x", 1);
    int status = 0;
    // Reopening before the child has ended could still meet its lock and report OtherCopy.
    waitpid(first, &status, 0);
    SqlitePreferenceStore after(file);
    EXPECT_TRUE(after.Status().ok()) << "the lock goes with the copy that held it";
    EXPECT_EQ(after.GetString("USERDATA"), gameOnDisk);
    EXPECT_EQ(after.GetString("BigRecord"), BigRecord());
    // The refused value lived only in the second copy's memory and went with it.
    EXPECT_FALSE(after.HasKey("difficulty"));
}

TEST_F(PreferenceStoreFaultsTest, AStoreLockedByAnotherProgramIsToldAndWrittenOnceFree)
{
    MakeStore();
    int ready[2];
    int done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t holder = fork();
    if (holder == 0)
    {
        // Another program (a backup tool, an SQLite shell) holds the write lock.
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the
        // first statement. Readers are still let in, so the store can open and read meanwhile.
        char c = sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    SqlitePreferenceStore::Options options;
    // The holder lets go only after the Flush() below has returned, so a longer wait could not
    // succeed and would just slow the test.
    options.writerBusyTimeoutMs = 100;
    {
        SqlitePreferenceStore store(file, options);
        ASSERT_TRUE(store.Status().ok());
        EXPECT_EQ(store.GetString("USERDATA"), std::string(20000, 'g')) << "reading is not held up";
        // The write is handed over while the lock is held: the main thread goes on at once.
        EXPECT_TRUE(store.Write("USERDATA", PrefType::String, "new game"));
        EXPECT_TRUE(store.Write("BigRecord", PrefType::String, std::string(1 << 20, 'n')));
        store.Flush();
        EXPECT_EQ(store.Status().problem, StoreProblem::Locked);
        DeliverReports();
        // At least one, not exactly one: two values were handed over, and the test leaves open
        // whether their failures are told together or apart.
        ASSERT_GE(told.size(), 1u);
        EXPECT_EQ(told[0].problem, StoreProblem::Locked);
        EXPECT_EQ(store.GetString("USERDATA"), "new game");

        (void)!::write(done[1], "x", 1);
        // Waits until the holder has rolled back and closed, so that the next save cannot meet the
        // lock again.
        int status = 0;
        waitpid(holder, &status, 0);
        // The next save writes what waited too.
        EXPECT_TRUE(store.Write("LastCountry", PrefType::String, "FRA"));
        store.Flush();
        EXPECT_TRUE(store.Status().ok()) << store.Status().detail;
    }
    // A new store has none of the earlier one's memory, so these values prove that the two delayed
    // writes reached the disk.
    SqlitePreferenceStore after(file);
    EXPECT_EQ(after.GetString("USERDATA"), "new game");
    EXPECT_EQ(after.GetString("BigRecord"), std::string(1 << 20, 'n'));
    EXPECT_EQ(after.GetString("LastCountry"), "FRA");
}

TEST_F(PreferenceStoreFaultsTest, OpeningForReadingMakesNothingAndNamesTheProblem)
{
    SqlitePreferenceStore::Options readOnly;
    readOnly.readOnly = true;
    {
        // Two folder levels are missing, so a store that creates its parent folders would leave
        // "no" behind.
        SqlitePreferenceStore missing(dir / "no" / "such" / "prefs.sqlite3", readOnly);
        EXPECT_FALSE(missing.IsOpen());
        EXPECT_EQ(missing.Status().problem, StoreProblem::CannotOpen);
        EXPECT_NE(missing.Status().detail.find("no such file"), std::string::npos);
        EXPECT_FALSE(fs::exists(dir / "no")) << "no folder made";
    }
    {
        // Here the path exists but is a folder, which must give the same problem as a missing
        // file.
        SqlitePreferenceStore folder(dir, readOnly);
        EXPECT_EQ(folder.Status().problem, StoreProblem::CannotOpen);
    }
    WriteBytes(file, "garbage");
    {
        SqlitePreferenceStore garbage(file, readOnly);
        EXPECT_EQ(garbage.Status().problem, StoreProblem::Damaged);
    }
    // The garbage has to go first, or MakeStore() would open a damaged file and its ASSERT or
    // writes would fail.
    fs::remove(file);
    MakeStore();
    auto before = Folder();
    {
        SqlitePreferenceStore store(file, readOnly);
        EXPECT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetString("SoundAndLanguageSettings"), R"({"activeLanguageString":"de"})");
        EXPECT_FALSE(store.Write("x", PrefType::Int, "1"));
    }
    // Compared after the store has closed, so files made or changed while closing would count too.
    EXPECT_EQ(Folder(), before) << "no log, index or lock file beside it, nothing changed";
}

} // namespace
