// Resources by resource path (sync, async, folders, bad paths) and the seedable random source.
#include "support/HeadlessFixture.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

using namespace platform;

namespace
{
// Checks text loading, listing and frame-delayed loading against a small folder tree written to
// disk, and the random source for repeatable sequences and bounds. The fixture points the global
// data root at that tree in SetUp and puts the earlier root back in TearDown, so Resources calls
// in a test see only these files. The random test needs no fixture, as it seeds the generator
// itself.
class ResourcesTest : public testing_support::HeadlessFixture
{
protected:
    std::filesystem::path root;
    std::filesystem::path previous;

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        previous = Resources::DataRoot();
        root = std::filesystem::temp_directory_path() / ("outbreak-res-" + std::to_string(getpid()));
        // Clears what a crashed run with the same process id may have left, since a stray file
        // would change the folder listing.
        std::filesystem::remove_all(root);
        Write("Data/CountryData/TUR.json", "{\"country\":{}}");
        Write("Data/CountryData/Extra/FRA.json", "{}");
        Write("Data/CountryData/notes.md", "not an asset");
        Write("LanguageFiles/languageFile.txt", "text");
        Resources::SetDataRoot(root);
    }
    void TearDown() override
    {
        // The root is global state, so it is put back before the folder it names is deleted.
        Resources::SetDataRoot(previous);
        std::filesystem::remove_all(root);
        HeadlessFixture::TearDown();
    }
    void Write(const std::string& rel, const std::string& text)
    {
        auto file = root / rel;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(file) << text;
    }
};

TEST_F(ResourcesTest, LoadsByResourcePathWithOrWithoutExtension)
{
    EXPECT_EQ(Resources::LoadText("Data/CountryData/TUR"), "{\"country\":{}}");
    EXPECT_EQ(Resources::LoadText("Data/CountryData/TUR.json"), "{\"country\":{}}");
    EXPECT_EQ(Resources::LoadText("LanguageFiles/languageFile"), "text");
}

TEST_F(ResourcesTest, MissingOrEscapingPathsAreLoggedErrors)
{
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Data/CountryData/XXX"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Data/CountryData/XXX"));
    EXPECT_FALSE(Resources::LoadText("../etc/passwd"));
    EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
    EXPECT_FALSE(Resources::TryLoadText("Data/Nothing"));
}

TEST_F(ResourcesTest, ListsEveryAssetUnderAFolderSorted)
{
    // Extensions are dropped, notes.md is left out, and order follows the whole path: "Extra/FRA"
    // comes before "TUR" because E sorts before T.
    EXPECT_EQ(Resources::ListAssets("Data/CountryData"),
              (std::vector<std::string>{"Data/CountryData/Extra/FRA", "Data/CountryData/TUR"}));
    EXPECT_TRUE(Resources::ListAssets("Data/Missing").empty());
}

TEST_F(ResourcesTest, AsyncLoadCompletesInALaterFrame)
{
    LoadScene("S");
    std::optional<std::string> got;
    bool called = false;
    Resources::LoadTextAsync("Data/CountryData/TUR",
                             [&](std::optional<std::string> text)
                             {
                                 called = true;
                                 got = std::move(text);
                             });
    // The callback must not run inside the call itself; one Step delivers it.
    EXPECT_FALSE(called);
    Step();
    ASSERT_TRUE(called);
    EXPECT_EQ(got, "{\"country\":{}}");
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold)
{
    Random::Seed(42);
    std::vector<float> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(Random::Value());
    // Seeding again restarts the sequence, so the floats must match exactly, without a tolerance.
    Random::Seed(42);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Random::Value(), first[static_cast<size_t>(i)]);
    for (int i = 0; i < 2000; ++i)
    {
        float v = Random::Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        // The bound is exclusive: Below(3) may give 0, 1 or 2.
        int32_t n = Random::Below(3);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 3);
    }
    // Empty ranges have defined results: a bound of 0 gives 0, and equal ends give that end.
    EXPECT_EQ(Random::Below(0), 0);
    EXPECT_EQ(Random::Range(5, 5), 5);
}
} // namespace
