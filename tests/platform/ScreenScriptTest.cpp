/*
 * Runs small text scripts against a hand-built UI scene and checks what they click, wait for,
 * store and report. Most tests parse a script into a ScriptRunner and then alternate
 * runner.Step(), which advances the script, with the fixture's Step(), which advances the engine a
 * frame, until the status is no longer Running. Side effects are seen through the click counter,
 * the preference store and hooks that stand in for screenshots and restarts. The last test instead
 * starts the real game as a separate process and judges it by exit code and output.
 */
#include "platform/script/ScreenScript.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/HeadlessFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace
{
// Builds one canvas whose objects cover the states the scripts ask about: a working button, a
// label showing its click count, an object far from the button, and a hidden, disabled button.
// Run() is the shared driver for tests that need only the final status and failure text.
class ScreenScriptTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        InstallUi(&renderer);
        Screen::SetSize(1920, 1080);
        LoadScene("script",
                  [this](Scene& s)
                  {
                      GameObject* canvas = s.CreateObject("Canvas");
                      canvas->AddComponent<RectTransform>();
                      canvas->AddComponent<Canvas>();
                      GameObject* b = canvas->AddChild("Go");
                      b->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 80});
                      b->AddComponent<Image>();
                      auto* button = b->AddComponent<Button>();
                      GameObject* l = canvas->AddChild("Label");
                      l->AddComponent<RectTransform>();
                      auto* text = l->AddComponent<Text>();
                      // The label starts with colour markup, while the scripts expect plain
                      // "Clicks: 0", so this also covers comparing text with its tags removed.
                      text->SetText("<color=red>Clicks</color>: 0");
                      // The counter goes up before the text is built, so the first click shows
                      // "Clicks: 1".
                      button->onClick.Add([text, this]
                                          { text->SetText("Clicks: " + std::to_string(++clicks)); });
                      // Far sits 800 across and 400 up or down from Go's centre, about 894 canvas
                      // units away, which is what makes the "expect-near Go Far 100" case fail.
                      canvas->AddChild("Far")->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {800, 400},
                                                                                    {40, 40});
                      GameObject* off = canvas->AddChild("Off");
                      off->AddComponent<RectTransform>();
                      off->AddComponent<Button>()->interactable = false;
                      // Off is both inactive and not interactable, so one object serves the hidden
                      // and the disabled checks. It still counts as existing.
                      off->SetActive(false);
                  });
    }
    void TearDown() override
    {
        HeadlessFixture::TearDown();
        // The renderer is a member of this fixture, so the global pointer is cleared before the
        // object goes away.
        Renderer::SetCurrent(nullptr);
    }

    // Runs a script to its end (or 2000 frames); returns the status and fills the failure text.
    ScriptRunner::Status Run(const std::string& text, std::string* failure = nullptr)
    {
        std::string error;
        auto script = ScreenScript::Parse(text, error);
        // EXPECT with a separate return is used because ASSERT macros can't be used in a function
        // that returns a value.
        EXPECT_TRUE(script.has_value()) << error;
        if (!script)
            return ScriptRunner::Status::Failed;
        ScriptRunner::Hooks hooks;
        // Only the name is recorded and success is reported; no picture is written.
        hooks.screenshot = [this](const std::string& name)
        {
            shots.push_back(name);
            return true;
        };
        ScriptRunner runner(std::move(*script), hooks);
        // The script moves first, then the frame runs, so input it queued is handled before its
        // next step. A script that never ends leaves the loop still Running, which fails the
        // caller's status check instead of hanging.
        for (int i = 0; i < 2000 && runner.Step() == ScriptRunner::Status::Running; ++i)
            Step();
        if (failure)
            *failure = runner.failure();
        return runner.status();
    }

    HeadlessRenderer renderer{1920, 1080};
    // Starts at 0 for each test, because the framework makes a new fixture object per test, but it
    // is shared by several Run() calls within one test.
    int clicks = 0;
    std::vector<std::string> shots;
};
} // namespace

// Go is clicked once by bare name and once by its path from the canvas; both must reach the same
// button, giving a count of 2.
TEST_F(ScreenScriptTest, PassingScriptClicksWaitsAndChecks)
{
    auto status =
        Run("# comment\n"
            "expect-text Label \"Clicks: 0\"\n"
            "click Go\n"
            "click Canvas/Go\n"
            "expect-text Label \"Clicks: 2\"\n"
            "expect-text-contains Label \"2\"\n"
            "wait 0.5\nwait-real 0.1\nwait-frames 3\n"
            "expect-visible Go\nexpect-hidden Off\nexpect-interactable Go\nexpect-not-interactable Off\n"
            "expect-exists Off\nexpect-missing Nobody\n"
            "press Escape\n"
            "screenshot shot-1\n");
    EXPECT_EQ(status, ScriptRunner::Status::Passed);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(shots, std::vector<std::string>{"shot-1"});
}

TEST_F(ScreenScriptTest, StoreCommandsNearnessAndRestart)
{
    int restarts = 0;
    std::string error;
    auto script = ScreenScript::Parse("store-set Key \"{\\\"a\\\":1}\"\n"
                                      "store-expect Key \"{\\\"a\\\":1}\"\n"
                                      "store-expect-missing Other\n"
                                      "expect-near Go Label 2000\n"
                                      "hover Go\n"
                                      "restart\n"
                                      "expect-exists Go\n",
                                      error);
    ASSERT_TRUE(script) << error;
    ScriptRunner::Hooks hooks;
    // The hook only counts, so the scene stays as it was and the script's last line can still find
    // Go.
    hooks.restart = [&] { ++restarts; };
    ScriptRunner runner(std::move(*script), hooks);
    for (int i = 0; i < 100 && runner.Step() == ScriptRunner::Status::Running; ++i)
        Step();
    EXPECT_EQ(runner.status(), ScriptRunner::Status::Passed) << runner.failure();
    // The script wrote the quotes with backslashes; the stored value has none, so the parser has
    // resolved the escapes.
    EXPECT_EQ(Prefs().GetString("Key"), "{\"a\":1}");
    EXPECT_EQ(restarts, 1);
}

// The game runs the opening store lines before it loads its first scene, whose objects read the store as
// they wake; a store line after another command waits for its turn.
TEST_F(ScreenScriptTest, OpeningStoreLinesRunBeforeTheFirstStep)
{
    std::string error;
    auto script = ScreenScript::Parse("# settings\nstore-set A \"1\"\nstore-set B \"2\"\nwait-frames 1\n"
                                      "store-set C \"3\"\n",
                                      error);
    ASSERT_TRUE(script) << error;
    ScriptRunner runner(std::move(*script), {});
    // Runs A and B without any frame passing. The comment line does not end the leading group, but
    // wait-frames does, so C is still missing until the stepping loop gets to it.
    runner.RunLeadingStoreCommands();
    EXPECT_EQ(Prefs().GetString("A"), "1");
    EXPECT_EQ(Prefs().GetString("B"), "2");
    EXPECT_FALSE(Prefs().HasKey("C"));
    for (int i = 0; i < 10 && runner.Step() == ScriptRunner::Status::Running; ++i)
        Step();
    EXPECT_EQ(runner.status(), ScriptRunner::Status::Passed) << runner.failure();
    EXPECT_EQ(Prefs().GetString("C"), "3");
}

TEST_F(ScreenScriptTest, OnlyABegunWaitCountsAsWaiting)
{
    std::string error;
    auto script = ScreenScript::Parse("click Go\nwait-frames 3\nexpect-visible Go\n", error);
    ASSERT_TRUE(script) << error;
    ScriptRunner runner(std::move(*script), {});
    std::vector<bool> waiting;
    while (runner.Step() == ScriptRunner::Status::Running)
    {
        // Sampled after the script has moved but before the frame runs, so the value tells what
        // the runner is holding for at that moment.
        waiting.push_back(runner.IsWaiting());
        Step();
    }
    EXPECT_EQ(runner.status(), ScriptRunner::Status::Passed);
    EXPECT_FALSE(runner.IsWaiting());
    // The click's release frame, then the three frames of the wait.
    ASSERT_GE(waiting.size(), 3u);
    // The click also keeps the script Running for a frame, yet that must not be reported as
    // waiting.
    EXPECT_FALSE(waiting.front());
    EXPECT_TRUE(waiting.back());
}

TEST_F(ScreenScriptTest, FailedExpectationsStopWithWhatWasFound)
{
    struct Case
    {
        const char* script;
        const char* found;
    };
    // Pairs a script with a fragment of its failure text. The first entry checks the full form:
    // line number, command with quoted arguments, then what was found. The others check only the
    // part that tells their cause apart, such as a hidden object against one that does not exist.
    const Case cases[] = {
        {"expect-text Label \"Clicks: 9\"\nclick Go",
         "line 1: expect-text \"Label\" \"Clicks: 9\": found \"Clicks: 0\""},
        {"expect-visible Off", "the object is hidden"},
        {"expect-hidden Go", "the object is visible"},
        {"expect-interactable Off", "not interactable"},
        {"expect-not-interactable Go", "the control is interactable"},
        {"expect-exists Nobody", "no such object"},
        {"expect-missing Go", "found \"Canvas/Go\""},
        {"click Nobody", "no such object"},
        {"click Off", "not visible"},
        {"wait-visible Off 0.2", "still not visible"},
        {"scene NoSuchScene", "no scene named"},
        {"store-set K \"a\"\nstore-expect K \"b\"", "found \"a\""},
        {"store-expect Nothing \"b\"", "nothing is stored"},
        {"store-set K \"a\"\nstore-expect-missing K", "found \"a\""},
        {"expect-near Go Far 100", "pixels apart"},
        {"expect-near Go Nobody 5", "no such object"},
        {"restart", "restarting is not available"},
        {"hover Off", "not visible"},
        {"expect-window 320x320", ": the window is "},
        {"expect-window 320x320 fullscreen", ": the window is "},
    };
    // The cases share one scene and one store, so key K keeps "a" from one case to the next. The
    // store cases set K themselves, and Nothing is a key that no case writes.
    for (auto& c : cases)
    {
        std::string failure;
        EXPECT_EQ(Run(c.script, &failure), ScriptRunner::Status::Failed) << c.script;
        EXPECT_NE(failure.find(c.found), std::string::npos) << c.script << " → " << failure;
    }
    EXPECT_EQ(clicks, 0); // the click after the failed line never ran
}

TEST_F(ScreenScriptTest, BadScriptsAreRejectedBeforeRunning)
{
    // Covers an unknown command, missing arguments, values that are not numbers, a malformed size,
    // an unknown key, an unclosed quote and a surplus word.
    const char* bad[] = {"clik Go",
                         "click",
                         "wait soon",
                         "window 12x",
                         "press NoSuchKey",
                         "expect-text Label \"open",
                         "drag Go 1",
                         "store-set K",
                         "expect-near Go Label far",
                         "restart now",
                         "expect-window 800x600 maximised",
                         "expect-window big"};
    for (const char* text : bad)
    {
        std::string error;
        EXPECT_FALSE(ScreenScript::Parse(std::string("wait 1\n") + text, error).has_value()) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

// The real game with a script that must fail exits 1 and names the failed line.
TEST(ScreenScriptGameTest, GameExitsWithFailureOnAFailedScript)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("outbreak-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string script = std::string(OUTBREAK_TEST_DIR) + "/platform/fixtures/must-fail.script";
    // The offscreen and dummy drivers let the game run without a display or sound device, and its
    // data, preferences and screenshots are directed into the temporary folder. Paths are quoted
    // so that spaces survive the shell. 2>&1 comes after the file redirection, so error output
    // lands in out.txt too.
    std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" + dir.string() +
                      "' '" + OUTBREAK_GAME_PATH + "' --software --prefs '" +
                      (dir / "prefs.sqlite3").string() + "' --script '" + script + "' --screenshots '" +
                      dir.string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
    int rc = std::system(cmd.c_str());
    // system() returns a wait status, not the exit code: on Linux an exit code of 1 comes back as
    // 256. The macros check for a normal exit and then extract the code.
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    std::ifstream in(dir / "out.txt");
    std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(out.find("line 4: expect-text"), std::string::npos) << out;
    EXPECT_NE(out.find("found \"Outbreak Governor"), std::string::npos) << out;
    // Screenshots would be written to this folder, so the missing file shows that no screenshot of
    // that name was taken.
    EXPECT_FALSE(std::filesystem::exists(dir / "never-taken.png"));

    // A script that does not parse is a usage error (2), and nothing runs.
    std::ofstream(dir / "bad.script") << "clik Go\n";
    // The path is wrapped in std::string because two string literals cannot be joined with +.
    std::string badCmd = "SDL_VIDEODRIVER=offscreen '" + std::string(OUTBREAK_GAME_PATH) + "' --script '" +
                         (dir / "bad.script").string() + "' --prefs '" + (dir / "prefs.sqlite3").string() +
                         "' > /dev/null 2>&1";
    rc = std::system(badCmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 2);
    // Reached only if the ASSERT checks above passed; otherwise the folder stays, with the game's
    // output in it.
    std::filesystem::remove_all(dir);
}
