// outbreak-tool save roundtrip / info, run as the built binary on saves written by the game's code.
#include "state/SaveFormat.h"

#include "platform/PreferenceStore.h"
#include "state/SamplePlayerInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace game;

namespace
{
// Each test works in a scratch folder of its own and runs the tool as a separate process, so the
// two share nothing but files, arguments, output and the exit code.
class SaveToolTest : public ::testing::Test
{
protected:
    struct Run
    {
        int code = -1;
        std::string out;
        std::string err;
    };

    void SetUp() override
    {
        // The process id keeps test programs that run at the same time apart. Tests within one
        // process get the same path one after another, so the folder is emptied before use as well
        // as after, which also covers leftovers of a run that never reached TearDown.
        dir = std::filesystem::temp_directory_path() / ("outbreak-save-tool-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Gives back the path as text, ready for a command line. A second call with the same name
    // replaces the file.
    std::string Write(const std::string& name, const std::string& text)
    {
        auto path = dir / name;
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the tool starts. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // A file that can't be opened reads as an empty string.
    static std::string ReadAll(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // The arguments reach the shell unquoted, so paths in them must hold no spaces or shell
    // characters.
    Run Tool(const std::string& args)
    {
        // Both streams go to fixed names that each run overwrites, so they are read into the
        // result before the next run.
        auto cmd = std::string(OUTBREAK_TOOL_PATH) + " " + args + " >" + (dir / "out").string() + " 2>" +
                   (dir / "err").string();
        int status = std::system(cmd.c_str());
        Run r;
        // system() gives a wait status, not the exit code itself. Whatever isn't a normal exit
        // becomes -1, a code no test expects.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadAll(dir / "out");
        r.err = ReadAll(dir / "err");
        return r;
    }

    std::filesystem::path dir;
};
} // namespace

TEST_F(SaveToolTest, RoundtripWritesTheRecordItRead)
{
    PlayerInfo info = testing_support::MakeSamplePlayerInfo(5, 30);
    std::string text = ToJson(info);
    auto run = Tool("save roundtrip " + Write("save.json", text));
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, text + "\n");

    // Another writer's text: spaces, other member order, unknown and derived members, integer
    // floats. The output is our text of the same record.
    run = Tool("save roundtrip " + Write("other.json",
                                         R"( { "date": {"dateTime": "2020-02-01T00:00:00"},)"
                                         R"( "selectedCountryId": "TUR", "extra": [1, 2],)"
                                         R"( "economicalInfoHistory": [ {"totalMoney": 1E+07} ] } )"));
    EXPECT_EQ(run.code, 0) << run.err;
    // Members the text leaves out keep their defaults, so only the three it gives are set here;
    // "extra" must leave no trace in the output.
    PlayerInfo expected;
    expected.selectedCountryId = "TUR";
    expected.date = KDateTime::FromYmd(2020, 2, 1);
    expected.economicalInfoHistory.push_back(EconomicalInfo{});
    expected.economicalInfoHistory[0].totalMoney = 1e7f;
    EXPECT_EQ(run.out, ToJson(expected) + "\n");
}

TEST_F(SaveToolTest, TextThatIsNotASavedGameExitsWithOne)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "empty text, no saved game"},
        {"null", "the text is null, no saved game"},
        {"{\"selectedCountryId\":", "not a saved game: not valid JSON"},
        {"[1,2]", "not a saved game: expected an object, found an array"},
        {R"({"difficulty":9})", "not a saved game: 9 is not a value of GameDifficulty (at difficulty)"},
    };
    for (const auto& c : cases)
        for (const char* command : {"roundtrip", "info"})
        {
            auto run = Tool(std::string("save ") + command + " " + Write("bad.json", c.text));
            EXPECT_EQ(run.code, 1) << c.text;
            // Only a part of the error output is compared, so the tool may put other words around
            // the message.
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            EXPECT_EQ(run.out, "") << c.text;
        }
    // A well-formed command on an unreadable file exits with 1, like a bad save; an incomplete
    // command exits with 2.
    EXPECT_EQ(Tool("save roundtrip " + (dir / "missing.json").string()).code, 1);
    EXPECT_EQ(Tool("save").code, 2);
    EXPECT_EQ(Tool("save roundtrip").code, 2);
    EXPECT_EQ(Tool("save info").code, 2);
}

TEST_F(SaveToolTest, InfoTellsWhatTheSaveHolds)
{
    PlayerInfo info = testing_support::MakeSamplePlayerInfo(7, 12, 3);
    // Values set on the last entries alone show that the money and adm lines come from the newest
    // history, not an earlier one.
    info.economicalInfoHistory.back().totalMoney = 1234.5f;
    info.admInfoHistory.back().admValue = 80.0f;
    std::string text = ToJson(info);
    const std::string expected =
        "country: C000\ndifficulty: HARD (2)\nversion: 0.02\ndate: 16-01-2020\nday: 11\n"
        "money: 1234.5\nadm: 80.0\nresearch: 0.0\ncapacity: 1000.0\nhistories: 7\n"
        "events: 3\nsize: " +
        std::to_string(text.size()) + " bytes\n";
    auto run = Tool("save info " + Write("save.json", text));
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, expected);

    // The same save in a preference store, as the game keeps it.
    auto prefs = dir / "prefs.sqlite3";
    {
        // The inner block ends the store object's life before the tool opens the same file from
        // another process.
        platform::SqlitePreferenceStore store(prefs);
        ASSERT_TRUE(store.IsOpen());
        store.SetString("USERDATA", text);
    }
    run = Tool("save info --prefs " + prefs.string());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, expected);
}

// save info --prefs reads the store as it is, makes nothing, and names what keeps it from reading.
TEST_F(SaveToolTest, InfoOnAStoreMakesNothingAndNamesTheProblem)
{
    // Tool itself writes "out" and "err", so they are left out. Directory order is unspecified,
    // hence the sort before lists are compared.
    auto listing = [&]
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
            if (e.path().filename() != "out" && e.path().filename() != "err")
                names.push_back(e.path().lexically_relative(dir).string());
        std::sort(names.begin(), names.end());
        return names;
    };
    struct Case
    {
        const char* name;
        // Called inside the loop rather than while the table is built, so each case's files appear
        // just before its run.
        std::function<std::string()> make; // the --prefs path
        const char* message;
    };
    const Case cases[] = {
        {"a store that does not exist", [&] { return (dir / "no" / "prefs.sqlite3").string(); },
         "cannot be opened: there is no such file"},
        {"a folder", [&] { return dir.string() + "/"; }, "cannot be opened: it is a folder"},
        {"a garbage file", [&] { return Write("garbage.sqlite3", std::string(3000, 'z')); },
         "damaged: file is not a database"},
        {"a store without a saved game",
         [&]
         {
             auto path = dir / "empty.sqlite3";
             platform::SqlitePreferenceStore store(path);
             store.SetInt("difficulty", 2);
             return path.string();
         },
         "the store holds no saved game"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string path = c.make();
        // Taken after make(), so the case's own files, and those of earlier cases, count as
        // already there. For the missing store even a new "no" folder would show as a difference.
        auto before = listing();
        std::string bytes = std::filesystem::is_regular_file(path) ? ReadAll(path) : "";
        auto run = Tool("save info --prefs " + path);
        EXPECT_EQ(run.code, 1) << run.out;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(listing(), before) << "no file or folder made";
        // An unchanged listing doesn't prove unchanged content, so a file is also compared byte
        // for byte; a folder or a missing path has no bytes to compare.
        if (std::filesystem::is_regular_file(path))
        {
            EXPECT_EQ(ReadAll(path), bytes);
        }
    }
}
