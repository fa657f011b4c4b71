// Writing map points back: the file's layout, the other countries' lines and the atomic replace.
#include "map/points/CountryMapPointWriter.h"

#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;
using game::CountryMapPoint;

// Checks how map points are written, from a single number up to a record's line, the whole text
// with one record put in, and the saved file. Most expectations compare exact text, because the
// data file is meant to change in no more than the edited line. Tests that save work on a file in
// a temporary directory of their own, so the shipped data file is read but not written. A refusal
// shows as an empty or false result, and saving also has to fill in an error text.
const fs::path kDataFile = fs::path(OUTBREAK_TEST_DIR) / "../data/Data/CountryMapPointData.json";

// Splits at line feeds and keeps a last line that has none. A closing line feed adds no empty
// line, so "a\nb\n" and "a\nb" both give two lines, and comparing lines says nothing about the end
// of the text.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text)
    {
        if (c == '\n')
        {
            lines.push_back(line);
            line.clear();
        }
        else
            line += c;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

class CountryMapPointWriterTest : public ::testing::Test
{
protected:
    fs::path dir;
    fs::path file;

    void SetUp() override
    {
        // A random number and the process id keep test runs that happen at the same time out of
        // each other's directory.
        dir = fs::temp_directory_path() /
              ("mappoints-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        file = dir / "CountryMapPointData.json";
    }
    void TearDown() override
    {
        std::error_code ec;
        // With an error code passed in, a failed removal is reported there and does not throw out
        // of the clean-up.
        fs::remove_all(dir, ec);
    }
    // Binary mode keeps line feeds as they are, which the byte comparisons rely on. The temporary
    // stream closes at the end of the statement, so the text is in the file before it is read.
    void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // A file that can't be read looks the same as an empty one here.
    std::string Read() const { return platform::Resources::ReadFile(file).value_or(""); }
};

TEST(MapPointNumberTest, WritesFourDecimalsInTheFilesForm)
{
    struct Case
    {
        float value;
        // The value is rounded to four decimals, then trailing zeros go but one decimal stays:
        // 0.12345 becomes 0.1235 and 1 becomes 1.0. Whatever rounds to zero loses its sign, so
        // -0.00004 is written as 0.0.
        const char* text;
    } cases[] = {{0.0f, "0.0"},       {-0.0f, "0.0"},      {1.0f, "1.0"},        {-1.0f, "-1.0"},
                 {0.3333f, "0.3333"}, {-0.037f, "-0.037"}, {0.12345f, "0.1235"}, {0.00004f, "0.0"},
                 {0.0001f, "0.0001"}, {-0.00004f, "0.0"},  {0.5f, "0.5"},        {2.25f, "2.25"}};
    for (const auto& c : cases)
        EXPECT_EQ(game::FormatMapPointNumber(c.value), c.text) << c.value;
}

TEST(MapPointNumberTest, EveryRecordOfTheDataFileIsWrittenAsItStands)
{
    auto text = platform::Resources::ReadFile(kDataFile);
    ASSERT_TRUE(text);
    auto data = game::ParseCountryMapPointData(*text, "CountryMapPointData.json");
    ASSERT_TRUE(data);
    auto lines = Lines(*text);
    // Two lines stand before the records and two after them, which makes the 4. It also means that
    // each record takes exactly one line.
    ASSERT_EQ(lines.size(), data->mapPoints.size() + 4);
    for (size_t i = 0; i < data->mapPoints.size(); ++i)
    {
        // Skips the two opening lines and the indent of four spaces. The comma that follows a
        // record belongs to the list, so it is taken off before comparing.
        std::string line = lines[i + 2].substr(4);
        if (line.back() == ',')
            line.pop_back();
        EXPECT_EQ(game::FormatCountryMapPoint(data->mapPoints[i]), line) << data->mapPoints[i]._id;
    }
}

TEST_F(CountryMapPointWriterTest, ReplacesOneCountryAndLeavesTheOthersByteForByte)
{
    auto original = platform::Resources::ReadFile(kDataFile);
    ASSERT_TRUE(original);
    Write(*original);
    // These fractions are exact in binary and need at most four decimals, so they come back
    // unchanged when the file is read again.
    CountryMapPoint tur{"TUR", "Data/CountrySilhouettes/TUR", {{0.25f, -0.5f}, {-0.125f, 0.75f}}};
    std::string error;
    ASSERT_TRUE(game::SaveCountryMapPoint(file, tur, error)) << error;

    auto before = Lines(*original);
    auto after = Lines(Read());
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i)
    {
        if (before[i] == after[i])
            continue;
        ++changed;
        // Searching backwards from position 0 can match at the start alone, so this asks whether
        // the line begins with TUR's record.
        EXPECT_EQ(after[i].rfind("    {\"_id\":\"TUR\"", 0), 0u) << after[i];
        EXPECT_EQ(after[i], "    " + game::FormatCountryMapPoint(tur) + ",");
    }
    EXPECT_EQ(changed, 1);

    auto reread = game::ParseCountryMapPointData(Read(), "f.json");
    ASSERT_TRUE(reread);
    bool found = false;
    for (const auto& r : reread->mapPoints)
        if (r._id == "TUR")
        {
            found = true;
            ASSERT_EQ(r.points.size(), 2u);
            EXPECT_EQ(r.points[1].y, 0.75f);
        }
    EXPECT_TRUE(found);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(CountryMapPointWriterTest, NewCountriesGoInIdOrderAndTheLastLineHasNoComma)
{
    const std::string start =
        "{\n  \"mapPoints\": [\n    {\"_id\":\"BBB\",\"sprite\":\"\",\"points\":[]},\n"
        "    {\"_id\":\"DDD\",\"sprite\":\"s\",\"points\":[{\"x\":1.0,\"y\":0.0}]}\n  ]\n}\n";
    struct Case
    {
        const char* id;
        size_t line; // where the new record lands
    } cases[] = {{"AAA", 2}, {"CCC", 3}, {"EEE", 4}};
    for (const auto& c : cases)
    {
        std::string error;
        // Each case starts from the same text, so the results don't build on each other. EEE goes
        // last, so DDD has to gain a comma that it did not have.
        auto text = game::ReplaceCountryMapPoint(start, CountryMapPoint{c.id, "", {{0.5f, 0.5f}}}, error);
        ASSERT_TRUE(text) << error;
        auto lines = Lines(*text);
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[c.line].rfind(std::string("    {\"_id\":\"") + c.id, 0), 0u) << *text;
        EXPECT_EQ(lines[4].back(), '}') << *text; // the last record: no comma
        EXPECT_TRUE(game::ParseCountryMapPointData(*text, "f.json"));
    }
    std::string error;
    // In an empty list the new record is both first and last, so it gets no comma on either side.
    auto empty = game::ReplaceCountryMapPoint("{\n  \"mapPoints\": [\n  ]\n}\n",
                                              CountryMapPoint{"AAA", "", {}}, error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, "{\n  \"mapPoints\": [\n    {\"_id\":\"AAA\",\"sprite\":\"\",\"points\":[]}\n  ]\n}\n");
}

TEST_F(CountryMapPointWriterTest, AnotherLayoutIsWrittenInTheUsualOneWithItsRecordsKept)
{
    // BBB is spread over several lines, so it can't be kept byte for byte. Its values are kept and
    // written again as one line, after the new AAA.
    const std::string pretty = R"({
  "mapPoints": [
    {
      "_id": "BBB",
      "sprite": "Data/CountrySilhouettes/BBB",
      "points": [{"x": 0.5, "y": -0.25}]
    }
  ]
})";
    std::string error;
    auto text = game::ReplaceCountryMapPoint(pretty, CountryMapPoint{"AAA", "", {}}, error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(
        *text,
        "{\n  \"mapPoints\": [\n    {\"_id\":\"AAA\",\"sprite\":\"\",\"points\":[]},\n"
        "    "
        "{\"_id\":\"BBB\",\"sprite\":\"Data/CountrySilhouettes/BBB\",\"points\":[{\"x\":0.5,\"y\":-0.25}]}\n"
        "  ]\n}\n");
}

TEST_F(CountryMapPointWriterTest, RefusesWhatIsNotAPointFileAndLeavesItUntouched)
{
    // The last two are valid JSON objects, but one has no mapPoints and the other has an object
    // where the list belongs.
    const char* bad[] = {"", "not json", "[]", "{\"flags\": []}", "{\"mapPoints\": {}}"};
    for (const char* text : bad)
    {
        Write(text);
        std::string error;
        EXPECT_FALSE(game::SaveCountryMapPoint(file, CountryMapPoint{"AAA", "", {}}, error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Read(), text);
    }
    std::string error;
    // Saving does not create a file: with nothing to read, it fails and leaves the path empty.
    EXPECT_FALSE(game::SaveCountryMapPoint(dir / "missing.json", CountryMapPoint{"AAA", "", {}}, error));
    EXPECT_FALSE(fs::exists(dir / "missing.json"));
    Write("{\n  \"mapPoints\": [\n  ]\n}\n");
    // The file is a good one this time, so the empty id is the reason for the refusal.
    EXPECT_FALSE(game::SaveCountryMapPoint(file, CountryMapPoint{"", "", {}}, error));
}

} // namespace
