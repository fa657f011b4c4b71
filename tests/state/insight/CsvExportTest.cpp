// The CSV export of a saved game, read back: every row and number equals the stored record; and
// "outbreak-tool save export" on a preference store, which it only reads.
#include "state/insight/CsvExport.h"

#include "platform/PreferenceStore.h"
#include "state/SamplePlayerInfo.h"
#include "state/SaveFormat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace game;
using namespace game::Insight;

namespace
{

// Rows are cut at line ends before quotes are looked at, so a quoted field must not contain a line
// break. Within a line, commas split fields only outside quotes.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        std::vector<std::string> fields;
        std::string field;
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i)
        {
            char c = line[i];
            // Inside quotes a doubled quote stands for one quote character. The text "C,""2"""
            // reads back as C,"2": the comma is kept, each pair adds one quote, and the last
            // single quote closes the field.
            if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                field += line[++i];
            else if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                fields.push_back(std::exchange(field, {}));
            else
                field += c;
        }
        // No comma follows the last field, so it is added here. A line that ends in a comma thus
        // still yields its empty last field.
        fields.push_back(field);
        rows.push_back(std::move(fields));
    }
    return rows;
}

float ReadFloat(const std::string& text)
{
    // from_chars leaves the value alone when it fails, so a failed read returns NaN. NaN equals
    // nothing, which makes the caller's comparison fail even where the end pointer check passes.
    float value = std::numeric_limits<float>::quiet_NaN();
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return value;
}

// The case record a row describes, as read back.
CountryCaseInfo CaseOfRow(const std::vector<std::string>& row, size_t first, const std::string& id)
{
    CountryCaseInfo c;
    c._id = id;
    c.day = std::stoi(row[first]);
    // The file holds only the date, so midnight is added to make a full ISO date and time.
    c.date = KDateTime::FromIsoString(row[first + 1] + "T00:00:00");
    c.phaseType = static_cast<PandemiPhaseType>(std::stoi(row[first + 2]));
    // The order of these pointers must match the column order. With day, date and phase in front,
    // the ten numbers take columns first + 3 to first + 12.
    float* fields[] = {&c.increaseRate,          &c.totalCaseCount,     &c.deathCount,
                       &c.recoveryCount,         &c.activeCaseCount,    &c.criticalCaseCount,
                       &c.criticalCaseIncrement, &c.totalCaseIncrement, &c.deathIncrement,
                       &c.recoveryIncrement};
    for (size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = ReadFloat(row[first + 3 + i]);
    return c;
}

PlayerInfo Sample()
{
    PlayerInfo info = testing_support::MakeSamplePlayerInfo(6, 40);
    // Floats whose text needs every digit, and a country id that needs quotes.
    info.economicalInfoHistory[3].totalMoney = 0.1f + 0.2f;
    // The records are taken out as a plain vector, edited, and wrapped in a new CaseHistory below.
    // Until then the history in info must not be used.
    std::vector<CountryCaseInfo> mine = info.countryHistories[0].olderCaseInfos.TakeRecords();
    // This is 2 to the power of 24, where floats stop holding every whole number, so digits lost
    // in the text would show.
    mine[5].totalCaseCount = 16777216.0f;
    mine[6].increaseRate = 1.0e-30f;
    // The player's country started with the game.
    for (auto& c : mine)
        c.day = c.date->DaysSince(*mine.front().date);
    info.countryHistories[0].olderCaseInfos = CaseHistory(std::move(mine));
    info.countryHistories[2]._id = "C,\"2\"";
    std::vector<CountryCaseInfo> quoted = info.countryHistories[2].olderCaseInfos.TakeRecords();
    // Each case record repeats its country's id, so the ids must change along with the history's.
    // Otherwise the whole-record comparison in the world test would fail for this country.
    for (auto& c : quoted)
        c._id = info.countryHistories[2]._id;
    info.countryHistories[2].olderCaseInfos = CaseHistory(std::move(quoted));
    return info;
}

TEST(CsvExportTest, TheCountryFileReadsBackAsTheStoredRecord)
{
    const PlayerInfo info = Sample();
    auto rows = ParseCsv(CountryCsv(info));
    ASSERT_EQ(rows.size(), 41u);
    ASSERT_EQ(rows[0], std::vector<std::string>(kCountryCsvColumns.begin(), kCountryCsvColumns.end()));
    for (size_t d = 0; d < 40; ++d)
    {
        const auto& row = rows[d + 1];
        ASSERT_EQ(row.size(), kCountryCsvColumns.size());
        // The country file has no id column, so the day is column 0 and the id is passed in. The
        // records are compared whole, so any differing field fails.
        EXPECT_EQ(CaseOfRow(row, 0, "C000"), info.countryHistories[0].olderCaseInfos[d]) << "day " << d;
        const EconomicalInfo& e = info.economicalInfoHistory[d];
        const AdmInfo& a = info.admInfoHistory[d];
        // The order must follow the columns from 13 on, just after the case columns 0 to 12.
        const float stored[] = {e.totalMoney,
                                e.income,
                                e.expence,
                                e.vaccineResearch,
                                e.totalHealthCareCapacity,
                                e.upgratedRecoveryLevel,
                                a.admValue,
                                a.admIncrementValue};
        // Comparing bits is stricter than comparing floats: it also tells 0 from -0.
        for (size_t i = 0; i < std::size(stored); ++i)
            EXPECT_EQ(std::bit_cast<uint32_t>(ReadFloat(row[13 + i])), std::bit_cast<uint32_t>(stored[i]))
                << kCountryCsvColumns[13 + i] << " of day " << d;
    }
    // Row 0 is the header, so row 4 is the day at index 3, where Sample stored 0.1f + 0.2f.
    EXPECT_EQ(rows[4][13], "0.3") << "the shortest text that reads back";
    EXPECT_EQ(rows[1][1], "2020-01-05");
}

TEST(CsvExportTest, TheWorldFileHoldsEveryCountryDayByDay)
{
    const PlayerInfo info = Sample();
    auto rows = ParseCsv(WorldCsv(info));
    ASSERT_EQ(rows.size(), 1u + 6u * 40u);
    ASSERT_EQ(rows[0], std::vector<std::string>(kWorldCsvColumns.begin(), kWorldCsvColumns.end()));
    for (size_t d = 0; d < 40; ++d)
        for (size_t c = 0; c < 6; ++c)
        {
            // Rows run through all countries of one day before the next day begins. Day 2 of
            // country 3 is row 1 + 2 * 6 + 3 = 16.
            const auto& row = rows[1 + d * 6 + c];
            const auto& history = info.countryHistories[c];
            ASSERT_EQ(row[0], history._id);
            // Column 0 holds the id here, so the case columns start at 1.
            EXPECT_EQ(CaseOfRow(row, 1, row[0]), history.olderCaseInfos[d]) << history._id << " day " << d;
        }
}

class SaveExportToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("outbreak-save-export-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "store");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    int Tool(const std::string& args)
    {
        // Normal output is dropped, while error output goes to a file that the export test prints
        // when the tool fails.
        auto cmd = std::string(OUTBREAK_TOOL_PATH) + " " + args + " >/dev/null 2>" + (dir / "err").string();
        int status = std::system(cmd.c_str());
        // std::system returns a wait status, so the exit code has to be extracted. A run that did
        // not exit normally gives -1, which matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string ReadAll(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    static std::set<std::string> Names(const std::filesystem::path& folder)
    {
        // A directory is listed in no fixed order, so a set makes two listings comparable.
        std::set<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            out.insert(entry.path().filename().string());
        return out;
    }

    std::filesystem::path dir;
};

TEST_F(SaveExportToolTest, ExportsTheStoredGameAndOnlyReadsTheStore)
{
    const PlayerInfo info = Sample();
    auto prefs = dir / "store" / "prefs.sqlite3";
    {
        // The inner block closes the store before its names and bytes are recorded, so the
        // snapshot shows the files at rest.
        platform::SqlitePreferenceStore store(prefs);
        ASSERT_TRUE(store.IsOpen());
        store.SetString("USERDATA", ToJson(info));
    }
    const auto namesBefore = Names(dir / "store");
    const std::string bytesBefore = ReadAll(prefs);

    ASSERT_EQ(Tool("save export --prefs " + prefs.string() + " --csv " + (dir / "out").string()), 0)
        << ReadAll(dir / "err");
    EXPECT_EQ(ReadAll(dir / "out" / "country.csv"), CountryCsv(info));
    EXPECT_EQ(ReadAll(dir / "out" / "world.csv"), WorldCsv(info));
    // SQLite can create journal files beside a database, so the folder's names are compared as
    // well as the bytes.
    EXPECT_EQ(Names(dir / "store"), namesBefore) << "no file is made beside the store";
    EXPECT_EQ(ReadAll(prefs), bytesBefore);

    // A store that is not there is not made; a store without a game exports nothing.
    EXPECT_NE(Tool("save export --prefs " + (dir / "none" / "prefs.sqlite3").string() + " --csv " +
                   (dir / "out2").string()),
              0);
    EXPECT_FALSE(std::filesystem::exists(dir / "none"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out2"));
    // The exact code 2 tells a wrong command line apart from an export that failed for another
    // reason.
    EXPECT_EQ(Tool("save export --prefs " + prefs.string()), 2) << "--csv is needed";
}

} // namespace
