// The preference store: typed values, persistence, whole writes, and surviving a killed writer.
#include "platform/PreferenceStore.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace
{
std::filesystem::path TempFile(const std::string& name)
{
    auto dir = std::filesystem::temp_directory_path() / ("outbreak-prefs-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    for (const char* suffix : {"", "-wal", "-shm", "-USERDATA.a", "-USERDATA.b"})
        std::filesystem::remove(file.string() + suffix);
    return file;
}

// Holds a factory rather than a store, so each run of a parameterised test builds its own. The
// name ends up in the test's name, where only letters, digits and underscores are allowed.
struct StoreKind
{
    const char* name;
    std::function<std::unique_ptr<PreferenceStore>()> make;
};

class PreferenceStoreKinds : public ::testing::TestWithParam<StoreKind>
{
};

TEST_P(PreferenceStoreKinds, TypedValuesAndDefaults)
{
    auto store = GetParam().make();
    store->SetString("USERDATA", "{\"a\":1}");
    store->SetInt("difficulty", 3);
    store->SetFloat("volume", -12.5f);
    EXPECT_EQ(store->GetString("USERDATA"), "{\"a\":1}");
    EXPECT_EQ(store->GetInt("difficulty"), 3);
    EXPECT_EQ(store->GetFloat("volume"), -12.5f);
    // Missing keys and keys of another type give the default.
    EXPECT_EQ(store->GetString("missing", "none"), "none");
    // The key exists but holds a string, so the default comes back rather than a number parsed
    // from the text.
    EXPECT_EQ(store->GetInt("USERDATA", 7), 7);
    EXPECT_EQ(store->GetString("difficulty", "x"), "x");
    // Overwriting changes the type; empty strings are values too.
    store->SetString("difficulty", "");
    EXPECT_TRUE(store->HasKey("difficulty"));
    EXPECT_EQ(store->GetString("difficulty", "x"), "");
    // The 3 stored earlier must be gone, not hidden behind the new string.
    EXPECT_EQ(store->GetInt("difficulty", -1), -1);
    store->DeleteKey("difficulty");
    EXPECT_FALSE(store->HasKey("difficulty"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("USERDATA"));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreKinds,
    ::testing::Values(StoreKind{"Memory", [] { return std::make_unique<MemoryPreferenceStore>(); }},
                      StoreKind{
                          "Sqlite",
                          [] { return std::make_unique<SqlitePreferenceStore>(TempFile("typed.sqlite3")); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferenceStore, ValuesSurviveReopeningAndLargeValuesStayWhole)
{
    auto file = TempFile("reopen.sqlite3");
    std::string big(25 * 1024 * 1024, 'x');
    // A length taken up to the first zero byte would cut the value to 12345 bytes.
    big[12345] = '\0'; // binary-safe
    {
        // The inner scope closes this store, so the values read below come from the file.
        SqlitePreferenceStore store(file);
        ASSERT_TRUE(store.IsOpen());
        store.SetString("USERDATA", big);
        store.SetInt("LastPlayerInfoVersion", 2);
    }
    SqlitePreferenceStore again(file);
    EXPECT_EQ(again.GetString("USERDATA"), big);
    EXPECT_EQ(again.GetInt("LastPlayerInfoVersion"), 2);
}

TEST(SqlitePreferenceStore, UnopenableFileIsLoggedAndKeepsValuesForTheRun)
{
    // Capturing starts before the store is built, because the failed open happens in its
    // constructor.
    LogCapture log;
    auto dir = TempFile("is-a-directory");
    std::filesystem::create_directories(dir);
    SqlitePreferenceStore store(dir);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    store.SetInt("k", 4);
    EXPECT_EQ(store.GetInt("k"), 4);
}

// A value whose bytes all follow from its sequence number: mostly of at least 20 MB (kept in a file
// beside the store), every third one of about 100 KB (kept in the table), so that the writes also
// move a value between the two.
std::string MakeValue(long n)
{
    std::string header = "v" + std::to_string(n) + ":";
    size_t size = (n % 3 == 2 ? 100 * 1024 : 20 * 1024 * 1024) + static_cast<size_t>(n % 7) * 4096;
    std::string v(size, '\0');
    v.replace(0, header.size(), header);
    // Each 4 KiB block has one letter that depends on n and the block.
    for (size_t block = 0; block * 4096 < size; ++block)
    {
        size_t from = std::max(block * 4096, header.size());
        size_t to = std::min(size, (block + 1) * 4096);
        if (from < to)
            std::memset(&v[from], 'a' + static_cast<int>((static_cast<size_t>(n) * 31 + block) % 26),
                        to - from);
    }
    return v;
}

// The sequence number of a whole value; -1 when it is torn or foreign.
long CheckValue(const std::string& v)
{
    // The shortest header, "v0:", has three characters; an empty string from a missing key ends
    // here too.
    if (v.size() < 3 || v[0] != 'v')
        return -1;
    long n = std::strtol(v.c_str() + 1, nullptr, 10);
    // The number alone proves little, so the whole value is built again and compared byte for
    // byte.
    return MakeValue(n) == v ? n : -1;
}

TEST(SqlitePreferenceStore, KilledWriterLeavesThePreviousOrTheNewValueWhole)
{
    int rounds = 50;
    if (const char* env = std::getenv("OUTBREAK_CRASH_ROUNDS"))
        rounds = std::max(1, std::atoi(env));
    auto file = TempFile("crash.sqlite3");
    {
        SqlitePreferenceStore store(file);
        store.SetString("USERDATA", MakeValue(0));
    }
    std::mt19937 rng(20261222);
    long last = 0;
    int sawNew = 0;
    for (int round = 0; round < rounds; ++round)
    {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // The writer: continue the sequence from what is stored, as fast as it can.
            SqlitePreferenceStore store(file);
            long n = CheckValue(store.GetString("USERDATA"));
            for (;;)
                store.SetString("USERDATA", MakeValue(++n));
        }
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(20, 900)(rng)) * 1000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        SqlitePreferenceStore store(file);
        ASSERT_TRUE(store.IsOpen()) << "round " << round;
        long n = CheckValue(store.GetString("USERDATA"));
        ASSERT_GE(n, last) << "round " << round << ": the value is torn or went back";
        sawNew += n > last ? 1 : 0;
        last = n;
    }
    // Not a timing check: the writer must have got through at least once in all those rounds.
    EXPECT_GT(sawNew, 0);
    std::printf("crash test: %d rounds, %d with a newer value, every value whole (last sequence %ld)\n",
                rounds, sawNew, last);
}
} // namespace
