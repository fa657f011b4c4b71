// Start-up input as a player or a script gives it: bad command-line values of both programs are one
// line on stderr and exit 2; a missing data folder, missing fonts or a data file that does not load
// stop the game with status 1 and name the file and the problem.
#include "app/startup/StartupErrorScene.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "settings/Settings.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using testing_support::LineCount;
using testing_support::RunProcess;

namespace
{
// Runs the built game and tool as child processes and judges them by exit code, stdout and stderr,
// so argument parsing and the start-up checks are exercised as a caller meets them. Game and Tool
// assemble the command lines, and the tests compare the returned results. The fixture's scratch
// folder holds the game's store, its data home and any damaged data set, and it lives for one
// test. The last test runs in this process instead: it calls the start-up error functions directly
// and swaps the global data root and preference store around them.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        work = fs::temp_directory_path() / ("outbreak-startup-" + std::to_string(getpid()));
        // Process ids are reused, so a folder left by an aborted run could otherwise bring an old
        // store or old links into this test.
        fs::remove_all(work);
        fs::create_directories(work);
    }
    // remove_all deletes symbolic links without following them, so the source data linked by the
    // broken-data test survives.
    void TearDown() override { fs::remove_all(work); }

    // The game with the offscreen driver, its own store and log folder.
    testing_support::ProcessResult Game(const std::string& args, const std::string& env = "")
    {
        // The pieces form one command line. env comes after the fixed variables, so an assignment
        // in it can add to or override them. args is appended unquoted to allow several options,
        // so a caller must quote paths itself.
        return RunProcess("env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME=\"" +
                          work.string() + "\" " + env + " \"" + OUTBREAK_GAME_PATH + "\" --prefs \"" +
                          (work / "prefs.sqlite3").string() + "\" --software " + args);
    }
    testing_support::ProcessResult Tool(const std::string& args)
    {
        return RunProcess(std::string("\"") + OUTBREAK_TOOL_PATH + "\" " + args);
    }

    fs::path work;
};
} // namespace

TEST_F(StartupTest, BadCommandLinesAreOneLineAndExitTwo)
{
    struct Case
    {
        bool game;
        std::string args;
        std::string error; // the start of the one line
    };
    // Each expected text is a prefix, leaving the rest of the message free. Two values are bad by
    // size alone: the long seed is beyond 64 bits (about 1.8e19), and 1e39 is beyond a float
    // (about 3.4e38) though a double could hold it.
    const std::vector<Case> cases = {
        {true, "--frames abc", "outbreak: --frames: 'abc' is not a whole number"},
        {true, "--frames -5", "outbreak: --frames: '-5' is not a whole number from 0 to"},
        {true, "--seed abc", "outbreak: --seed: 'abc' is not a whole number"},
        {true, "--seed 99999999999999999999999", "outbreak: --seed: '99999999999999999999999'"},
        {true, "--save-to X", "outbreak: unknown option '--save-to'"},
        {true, "--window 10x10", "outbreak: --window: '10x10' is not WIDTHxHEIGHT"},
        {true, "--frames", "outbreak: --frames: needs N"},
        {true, "stray", "outbreak: unexpected argument 'stray'"},
        {false, "autoplay --country TUR --difficulty EASY --strategy passive --seed 1 --save-as X",
         "outbreak-tool: autoplay: unknown option '--save-as'"},
        {false, "autoplay --country TUR --difficulty EASY --strategy passive --seed abc",
         "outbreak-tool: autoplay: --seed: 'abc' is not a whole number"},
        {false, "autoplay --country TUR --difficulty EASY --strategy passive --seed 1 --max-days -5",
         "outbreak-tool: autoplay: --max-days: '-5' is not a whole number"},
        {false, "validate --bogus", "outbreak-tool: validate: unknown option '--bogus'"},
        {false, "validate extra", "outbreak-tool: validate: unexpected argument 'extra'"},
        {false, "replay --days abc", "outbreak-tool: replay: --days: 'abc' is not a whole number"},
        {false, "replay --pm-effect 1e39", "outbreak-tool: replay: --pm-effect: '1e39' is not a number"},
        {false, "balance --jobs 0", "outbreak-tool: balance: --jobs: '0' is not a whole number"},
        {false, "save info FILE --verbose --x", "outbreak-tool: save: unknown option '--x'"},
        {false, "version --seed 1", "outbreak-tool: version: unknown option '--seed'"},
        {false, "--bogus", "outbreak-tool: unknown option '--bogus'"},
    };
    for (const auto& c : cases)
    {
        auto r = c.game ? Game(c.args) : Tool(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.err;
        // The prefix check below would still pass if a usage text followed the error; the line
        // count rules that out.
        EXPECT_EQ(LineCount(r.err), 1u) << c.args << "\n" << r.err;
        // rfind with position 0 can match only at the very start, so 0 means "starts with" and
        // anything else gives npos.
        EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << c.args << "\n" << r.err;
    }
}

TEST_F(StartupTest, VersionAndHelpOfBothPrograms)
{
    auto game = Game("--version");
    EXPECT_EQ(game.code, 0);
    // The prefix ends at the space before whatever follows the name, so the test does not depend
    // on that text.
    EXPECT_EQ(game.out.rfind("outbreak (Outbreak Governor) ", 0), 0u) << game.out;
    auto tool = Tool("--version");
    EXPECT_EQ(tool.code, 0);
    EXPECT_EQ(tool.out.rfind("outbreak-tool (Outbreak Governor) ", 0), 0u) << tool.out;
    auto help = Game("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--frames N"), std::string::npos) << help.out;
    auto toolHelp = Tool("autoplay --help");
    EXPECT_EQ(toolHelp.code, 0);
    EXPECT_NE(toolHelp.out.find("--max-days N"), std::string::npos) << toolHelp.out;
    EXPECT_NE(toolHelp.out.find("Global options:"), std::string::npos) << toolHelp.out;
    // The manual pages come from the same tables.
    auto man = Tool("--manpage");
    EXPECT_EQ(man.code, 0);
    EXPECT_NE(man.out.find(".SS \"autoplay"), std::string::npos);
    // In the page source each hyphen is written as a backslash and a hyphen, so --max-days has to
    // be searched for in that form between the bold and roman font switches.
    EXPECT_NE(man.out.find("\\fB\\-\\-max\\-days\\fR"), std::string::npos);
}

TEST_F(StartupTest, MissingOrBrokenDataStopsTheGameNamingTheFile)
{
    // No data folder: the folder is named, nothing of the game runs.
    auto noData = Game("--frames 20 --data /nonexistent-outbreak-data");
    EXPECT_EQ(noData.code, 1) << noData.err;
    EXPECT_NE(noData.err.find("/nonexistent-outbreak-data: the data folder does not exist"),
              std::string::npos)
        << noData.err;
    // A NaN in the output would suggest that the game had gone on calculating without its data.
    EXPECT_EQ(noData.err.find("NaN"), std::string::npos);

    // No fonts: nothing can be drawn, so the game says so (and, when someone watches, in a message box).
    fs::create_directories(work / "assets");
    // The folder exists but is empty, so the message has to name the font file rather than a
    // missing folder.
    auto noFonts = Game("--frames 20", "OUTBREAK_ASSETS=\"" + (work / "assets").string() + "\"");
    EXPECT_EQ(noFonts.code, 1) << noFonts.err;
    EXPECT_NE(noFonts.err.find("fonts/NotoSans-Regular.ttf: is missing"), std::string::npos) << noFonts.err;

    // A pandemic setting that does not read: the file and member are named instead of a broken day 0.
    fs::path data = work / "data";
    fs::create_directories(data);
    for (const auto& entry : fs::directory_iterator(OUTBREAK_SOURCE_DATA_DIR))
        fs::create_symlink(entry.path(), data / entry.path().filename());
    // This removes only the link. The real directory made next lets one file inside differ while
    // its siblings stay linked to the source.
    fs::remove(data / "Data");
    fs::create_directories(data / "Data");
    for (const auto& entry : fs::directory_iterator(fs::path(OUTBREAK_SOURCE_DATA_DIR) / "Data"))
        fs::create_symlink(entry.path(), data / "Data" / entry.path().filename());
    // The link must go before the write: opening it for output would follow it and truncate the
    // source file.
    fs::remove(data / "Data" / "PandemiSettingsData.json");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game starts. The member holds a string where an integer is expected.
    std::ofstream(data / "Data" / "PandemiSettingsData.json")
        << R"({"pandemiSettings": {"minRecoveryDay": "soon"}})";
    auto broken = Game("--frames 20 --data \"" + data.string() + "\"");
    EXPECT_EQ(broken.code, 1) << broken.err;
    EXPECT_NE(
        broken.err.find("Data/PandemiSettingsData.json: pandemiSettings.minRecoveryDay: expected an integer"),
        std::string::npos)
        << broken.err;
    EXPECT_NE(broken.err.find("The game cannot start"), std::string::npos) << broken.err;
}

TEST(StartupErrorTexts, InThePlayersLanguageAndEnglishWithoutALanguageFile)
{
    // The data root is global to the process, so it is kept here and put back at the end. The
    // checks between are EXPECTs, which continue after a failure and so still reach the restore.
    auto previous = platform::Resources::DataRoot();
    platform::PreferenceStore::SetCurrent(std::make_unique<platform::MemoryPreferenceStore>());
    platform::PreferenceStore::Current().SetString(
        game::Settings::kPreferenceKey,
        R"({"activeLanguageString":"de","musicSoundOn":true,"effectSoundOn":true})");
    platform::Resources::SetDataRoot(OUTBREAK_SOURCE_DATA_DIR);
    auto german = app::LoadStartupErrorTexts();
    EXPECT_EQ(german.title, "Das Spiel kann nicht starten");
    EXPECT_EQ(german.quit, "Beenden");
    // The language file itself is what is missing: the screen still has its words.
    platform::Resources::SetDataRoot("/nonexistent-outbreak-data");
    auto fallback = app::LoadStartupErrorTexts();
    EXPECT_EQ(fallback.title, "The game cannot start");
    EXPECT_EQ(fallback.quit, "Quit");
    // The problem's file, member and text are joined with ": ", and a blank line separates them
    // from the log path.
    auto message =
        app::StartupErrorMessage({{"Data/WorldMap.json", "width", "missing"}}, "/tmp/outbreak.log");
    EXPECT_EQ(message, "Data/WorldMap.json: width: missing\n\nThese problems are also written to the log: "
                       "/tmp/outbreak.log");
    platform::Resources::SetDataRoot(previous);
    // An empty store replaces the one set to German, so later tests in this process do not inherit
    // that language.
    platform::PreferenceStore::SetCurrent(std::make_unique<platform::MemoryPreferenceStore>());
}
