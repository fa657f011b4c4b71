// outbreak-tool validate and replay, run as the built binary on the shipped test data and on bad input.
#include "SimFixtures.h"
#include "support/RunProcess.h"

#include "platform/Resources.h"
#include "platform/json/JsonNumbers.h"
#include "sim/CountryExtensions.h"
#include "sim/DataAssetParser.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace game;
namespace CE = game::CountryExtensions;

namespace
{
using RunResult = testing_support::ProcessResult;

// The arguments go behind the tool's path as one command line. The result carries the exit code,
// stdout and stderr separately, which lets the tests check where a message was written.
RunResult RunTool(const std::string& args)
{
    return testing_support::RunProcess(std::string(OUTBREAK_TOOL_PATH) + " " + args);
}

// A final line break adds no empty last entry, so "a\nb\n" gives two lines and empty output gives
// none. The line counts below depend on this.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);)
        lines.push_back(line);
    return lines;
}

// These constants build on one another and are initialised from top to bottom, so their order
// matters.
const std::string kData = OUTBREAK_SOURCE_DATA_DIR;
const std::string kCountryFile = kData + "/Data/TestData/TESTCOUNTRY.json";
const std::string kSettingsFile = kData + "/Data/TestData/TestPandemiSettingsData.json";
// Begins with a space so that it can be put straight after the command name.
const std::string kFiles = " --country-file " + kCountryFile + " --settings-file " + kSettingsFile;

// A failed load is recorded as a test failure and a default object is returned. ASSERT cannot be
// used here, since it returns without a value and so needs a void function.
template <typename T> T LoadShipped(const std::string& file)
{
    auto text = platform::Resources::ReadFile(file);
    EXPECT_TRUE(text) << file;
    auto result = ParseDataAsset<T>(text ? *text : "", file);
    EXPECT_TRUE(result.value) << file;
    return result.value ? *result.value : T{};
}

// A line of replay's output read back into a record; the members must come in record order.
CountryCaseInfo ReadLine(const std::string& line)
{
    static const std::array<const char*, 14> order{"_id",
                                                   "day",
                                                   "date",
                                                   "phaseType",
                                                   "increaseRate",
                                                   "totalCaseCount",
                                                   "deathCount",
                                                   "recoveryCount",
                                                   "activeCaseCount",
                                                   "criticalCaseCount",
                                                   "criticalCaseIncrement",
                                                   "totalCaseIncrement",
                                                   "deathIncrement",
                                                   "recoveryIncrement"};
    // ordered_json keeps the members as they stand in the text. The plain json type sorts its
    // keys, which would make the order check below meaningless.
    auto doc = nlohmann::ordered_json::parse(line);
    // Catches a missing or additional member, which the loop alone could pass over because it
    // stops at the shorter of the two.
    EXPECT_EQ(doc.size(), order.size()) << line;
    size_t i = 0;
    for (auto it = doc.begin(); it != doc.end() && i < order.size(); ++it, ++i)
        EXPECT_EQ(it.key(), order[i]) << line;
    CountryCaseInfo r;
    r._id = doc["_id"].get<std::string>();
    r.day = doc["day"].get<int32_t>();
    // The date is an object of its own with dateTime as its single member, in ISO form, unlike the
    // day-first dates of the options.
    EXPECT_EQ(doc["date"].size(), 1u);
    r.date = KDateTime::FromIsoString(doc["date"]["dateTime"].get<std::string>());
    // The phase is printed as its number, not its name.
    r.phaseType = static_cast<PandemiPhaseType>(doc["phaseType"].get<int32_t>());
    // Floats are read from their text, so that the check is on what a reader gets back.
    auto f = [&](const char* name)
    {
        auto v = platform::json::ParseFloat(doc[name].dump());
        EXPECT_TRUE(v) << name;
        // The −1 only keeps the helper going after the failure above has been recorded.
        return v.value_or(-1.0f);
    };
    r.increaseRate = f("increaseRate");
    r.totalCaseCount = f("totalCaseCount");
    r.deathCount = f("deathCount");
    r.recoveryCount = f("recoveryCount");
    r.activeCaseCount = f("activeCaseCount");
    r.criticalCaseCount = f("criticalCaseCount");
    r.criticalCaseIncrement = f("criticalCaseIncrement");
    r.totalCaseIncrement = f("totalCaseIncrement");
    r.deathIncrement = f("deathIncrement");
    r.recoveryIncrement = f("recoveryIncrement");
    return r;
}
} // namespace

TEST(SimTool, ReplayPrintsEachDayAsTheSavedRecord)
{
    // The expected records are computed in this process from the same two files the tool is given,
    // so the test compares the binary's text with the library's own results.
    auto country = LoadShipped<CountryData>(kCountryFile).country;
    auto settings = LoadShipped<PandemiSettingsData>(kSettingsFile).pandemiSettings;

    auto run = RunTool("replay" + kFiles + " --days 40");
    ASSERT_EQ(run.code, 0) << run.err;
    auto lines = Lines(run.out);
    // Day 0 is printed too, so 40 days make 41 lines.
    ASSERT_EQ(lines.size(), 41u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check. It fixes the raw text that reading the line back would hide, such as 1.0 for a whole
    // float and 0 for the phase.
    EXPECT_EQ(
        lines[0].rfind("{\"_id\":\"TESTCOUNTRY\",\"day\":0,\"date\":{\"dateTime\":\"2020-01-01T00:00:00\"},"
                       "\"phaseType\":0,\"increaseRate\":0.01,\"totalCaseCount\":1.0,",
                       0),
        0u)
        << lines[0];
    std::vector<CountryCaseInfo> history{
        *CE::CalculateCase(country, *country.pandemiInfo.startDate, settings)};
    for (size_t d = 0; d < lines.size(); ++d)
    {
        if (d > 0)
            history.push_back(*CE::CalculateNextDayCase(country, history, settings));
        auto read = ReadLine(lines[d]);
        // Exact equality means that each printed float must read back to the very same float.
        EXPECT_EQ(read, history[d]) << lines[d];
    }

    // 10-02-2020 is day 40 from 01-01-2020, so the single record must equal the last one of the
    // run above.
    auto single = RunTool("replay" + kFiles + " --date 10-02-2020");
    ASSERT_EQ(single.code, 0) << single.err;
    auto singleLines = Lines(single.out);
    ASSERT_EQ(singleLines.size(), 1u);
    EXPECT_EQ(ReadLine(singleLines[0]), history[40]);
    // Also covers the form with an equals sign, and a date before the start, which is a valid
    // request and gives day −1.
    auto before = RunTool("replay" + kFiles + " --date=31-12-2019");
    ASSERT_EQ(before.code, 0) << before.err;
    EXPECT_EQ(ReadLine(Lines(before.out).at(0)).day, -1);
}

TEST(SimTool, ReplayOfThePlayersCountry)
{
    auto country = LoadShipped<CountryData>(kCountryFile).country;
    auto settings = LoadShipped<PandemiSettingsData>(kSettingsFile).pandemiSettings;
    // The value -0.2 begins with a dash and must still be taken as the value of --pm-effect, not
    // as another option.
    auto run = RunTool("replay" + kFiles +
                       " --days 25 --active --difficulty HARD --pm-effect -0.2 --recovery-level 2");
    ASSERT_EQ(run.code, 0) << run.err;
    auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 26u);
    std::vector<CountryCaseInfo> history{
        *CE::CalculateCase(country, *country.pandemiInfo.startDate, settings)};
    // Only the days after the start use the player's model; day 0 is the same start record as in
    // the ordinary replay. The arguments repeat the options on the command line: HARD, −0.2 and
    // level 2.
    for (size_t d = 1; d < lines.size(); ++d)
        history.push_back(
            *CE::CalculateMyNextDayCase(country, history, settings, GameDifficulty::HARD, -0.2f, 2));
    for (size_t d = 0; d < lines.size(); ++d)
        EXPECT_EQ(ReadLine(lines[d]), history[d]) << d;
}

TEST(SimTool, ReplayRejectsBadUse)
{
    // Code 2 stands for a wrong command line and code 1 for input files that cannot be read or
    // used. The message is a part of what stderr must contain.
    struct Case
    {
        std::string args;
        int code;
        std::string message;
    };
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    auto dir = std::filesystem::temp_directory_path() / ("outbreak-sim-bad-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The text breaks off inside the object, so it fails as JSON before any field is looked at.
    std::ofstream(dir / "broken.json") << "{\"country\": {\"_id\": 5";
    // Valid JSON with one wrong value: the seventh phase length is a string, so the error must
    // name the element by its zero-based index, phaseDayCount[6].
    std::ofstream(dir / "short.json") << "{\"country\": {\"_id\": \"X\", \"pandemiInfo\": {\"startDate\": "
                                         "\"01-01-2020\", \"phaseDayCount\": [1, 1, 1, 1, 1, 1, \"x\"]}}}";
    std::ofstream(dir / "nophase.json")
        << "{\"pandemiSettings\": {\"activeCountrySettings\": {}, \"phases\": "
           "[{\"type\": 0}, {\"type\": 1}, {\"type\": 2}, {\"type\": 3}, {\"type\": "
           "4}, {\"type\": 5}, {\"type\": 6}]}}";
    const auto d = dir.string();
    // The first rows cover missing, conflicting and malformed options: exactly one of --days and
    // --date is wanted, 3x must not pass as 3, and 1-1-2020 lacks the two-digit day and month. The
    // last row passes the country file as settings, which is valid JSON without a pandemiSettings
    // member.
    const Case cases[] = {
        {"replay --days 3", 2, "--country-file and --settings-file are required"},
        {"replay" + kFiles, 2, "either --days"},
        {"replay" + kFiles + " --days 3 --date 01-01-2020", 2, "either --days"},
        {"replay" + kFiles + " --days -1", 2, "--days"},
        {"replay" + kFiles + " --days 3x", 2, "--days"},
        {"replay" + kFiles + " --days 100001", 2, "--days"},
        {"replay" + kFiles + " --date 01-01-9999", 2, "--date must lie within"},
        {"replay" + kFiles + " --date 1-1-2020", 2, "--date"},
        {"replay" + kFiles + " --days 3 --difficulty HARD", 2, "need --active"},
        {"replay" + kFiles + " --date 01-02-2020 --active", 2, "--active"},
        {"replay" + kFiles + " --days 3 --active --difficulty NIGHTMARE", 2, "--difficulty"},
        {"replay" + kFiles + " --days 3 --active --pm-effect abc", 2, "--pm-effect"},
        {"replay" + kFiles + " --days 3 --bogus", 2, "unknown option '--bogus'"},
        {"replay" + kFiles + " --days 3 stray", 2, "unexpected argument 'stray'"},
        {"replay" + kFiles + " --days", 2, "--days: needs N after it"},
        {"replay --country-file " + d + "/missing.json --settings-file " + kSettingsFile + " --days 1", 1,
         "cannot read"},
        {"replay --country-file " + d + "/broken.json --settings-file " + kSettingsFile + " --days 1", 1,
         "not valid JSON"},
        {"replay --country-file " + d + "/short.json --settings-file " + kSettingsFile + " --days 1", 1,
         "country.pandemiInfo.phaseDayCount[6]"},
        {"replay --country-file " + kCountryFile + " --settings-file " + kCountryFile + " --days 1", 1,
         "pandemiSettings"},
    };
    for (const auto& c : cases)
    {
        auto run = RunTool(c.args);
        EXPECT_EQ(run.code, c.code) << c.args << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
        EXPECT_NE(run.err.find("outbreak-tool: replay: "), std::string::npos) << run.err;
        // Nothing may reach stdout on failure, so a reader of the records never gets a partial
        // course.
        EXPECT_TRUE(run.out.empty()) << c.args;
    }
    std::filesystem::remove_all(dir);
}

TEST(SimTool, ValidateTheShippedDataAndBrokenData)
{
    auto ok = RunTool("validate --data " + kData);
    EXPECT_EQ(ok.code, 0) << ok.out << ok.err;
    EXPECT_NE(ok.out.find("no problems"), std::string::npos) << ok.out;

    auto dir = std::filesystem::temp_directory_path() / ("outbreak-sim-validate-" + std::to_string(getpid()));
    // Clears what an earlier run with the same process id may have left, since copy_file fails if
    // its target already exists.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Data/CountryData");
    // Two copies of one country under different file names share the id TESTCOUNTRY, which sets up
    // the duplicate-id report.
    std::filesystem::copy_file(kCountryFile, dir / "Data/CountryData/AAA.json");
    std::filesystem::copy_file(kCountryFile, dir / "Data/CountryData/BBB.json");
    std::ofstream(dir / "Data/CountryData/CCC.json")
        << "{\"country\": {\"_id\": \"CCC\", \"stats\": {\"population\": \"many\"}}}";
    std::ofstream(dir / "Data/Broken.json") << "{\"events\": [";
    // The catalogue knows only dec01, so the copied country's reference to dec02 points nowhere.
    std::ofstream(dir / "Data/AdmDecisionData.json") << "{\"decisions\": [{\"_id\": \"dec01\"}]}";
    std::ofstream(dir / "Data/Other.json") << "{\"mapPoints\": []}";
    auto bad = RunTool("validate --data " + dir.string());
    EXPECT_EQ(bad.code, 1);
    auto lines = Lines(bad.out);
    // Looks for the text anywhere in a line, so the checks do not depend on the order of the
    // reports or on what surrounds them.
    auto has = [&](const std::string& text)
    {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(
        has("Data/CountryData/CCC.json: country.stats.population: expected an integer, found a string"))
        << bad.out;
    // A file the game does not read is none of the game's business.
    EXPECT_FALSE(has("Broken.json")) << bad.out;
    // The report stands under the second file and names the first one that used the id.
    EXPECT_TRUE(has("Data/CountryData/BBB.json: country._id: \"TESTCOUNTRY\" is also the id of "
                    "Data/CountryData/AAA.json"))
        << bad.out;
    // The index is zero-based, so decisionList[1] is the country's second decision.
    EXPECT_TRUE(
        has("Data/CountryData/AAA.json: country.pandemiInfo.decisionList[1].admDecisionId: \"dec02\" is "
            "not in the decision catalogue"))
        << bad.out;
    // Neither settings file was written to the directory, and each absence must be reported as a
    // problem of its own.
    EXPECT_TRUE(has("Data/PandemiSettingsData.json: is missing (the pandemic settings)")) << bad.out;
    EXPECT_TRUE(has("Data/CountrySettingsData.json: is missing")) << bad.out;
    EXPECT_FALSE(has("Other.json")) << bad.out;
    EXPECT_NE(bad.err.find("outbreak-tool: validate: "), std::string::npos);
    std::filesystem::remove_all(dir);

    // A stray argument is a usage error with code 2, while a data directory that does not exist
    // counts as bad input with code 1.
    auto usage = RunTool("validate extra");
    EXPECT_EQ(usage.code, 2);
    auto missing = RunTool("validate --data /nonexistent-outbreak-dir");
    EXPECT_EQ(missing.code, 1);
    for (const char* command : {"validate", "replay"})
    {
        // Help that was asked for is a success: code 0, with the usage text on stdout and not on
        // stderr.
        auto help = RunTool(std::string(command) + " --help");
        EXPECT_EQ(help.code, 0) << command;
        EXPECT_NE(help.out.find(std::string("usage: outbreak-tool ") + command), std::string::npos);
    }
}
