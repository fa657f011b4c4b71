// The game options record: its JSON form, defaults for missing members, and the manager's storing.
#include "support/HeadlessFixture.h"

#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "state/GameOptions.h"

#include <gtest/gtest.h>

#include <string>

using game::GameOptions;
using game::GameOptionsManager;

namespace
{

TEST(GameOptionsJson, ReadsWhatItWritesAndKeepsDefaultsForMissingMembers)
{
    GameOptions o;
    // The neighbouring raw strings join into one text, so the expectation fixes the member order
    // and the lack of white space.
    EXPECT_EQ(
        o.ToJson(),
        R"({"autosaveDays":7,"casePalette":"reds","reducedMotion":false,"analyticsEnabled":true,"gameSpeed":0,)"
        R"("uiScalePercent":100,"windowWidth":1280,"windowHeight":720,"fullscreen":false})");
    // The values set here all differ from the defaults shown above, so a member lost by the writer
    // or the reader would come back at its default and break the equality.
    o.autosaveDays = 30;
    o.casePalette = game::CasePalette::Cividis;
    o.reducedMotion = true;
    o.analyticsEnabled = false;
    o.gameSpeed = 2;
    o.windowWidth = 1600;
    o.windowHeight = 900;
    o.fullscreen = true;
    EXPECT_EQ(GameOptions::FromJson(o.ToJson()), o);
    // A record written before the later members existed reads with them at their defaults.
    GameOptions old = GameOptions::FromJson(R"({"autosaveDays":3})");
    EXPECT_EQ(old.casePalette, game::CasePalette::Reds);
    EXPECT_FALSE(old.reducedMotion);
    EXPECT_TRUE(old.analyticsEnabled);
    EXPECT_EQ(old.gameSpeed, 0);
    EXPECT_EQ(old.Window(), (platform::WindowState{1280, 720, false}));
    EXPECT_EQ(GameOptions::FromJson(R"({"later":"member"})"), GameOptions{});
    // Here the record is refused as a whole: no text, a wrong outer shape, a wrong type, a
    // fraction or an unknown palette throws. The scales 79 and 151 are refused, while 80 and 125
    // are used as valid ones further down.
    for (const char* bad :
         {"", "[]", R"({"autosaveDays":-1})", R"({"autosaveDays":"7"})", R"({"autosaveDays":1.5})",
          R"({"casePalette":"green"})", R"({"casePalette":1})", R"({"reducedMotion":1})",
          R"({"analyticsEnabled":"no"})", R"({"uiScalePercent":79})", R"({"uiScalePercent":151})",
          R"({"uiScalePercent":"125"})", R"({"gameSpeed":-1})", R"({"gameSpeed":"fast"})"})
        EXPECT_ANY_THROW(GameOptions::FromJson(bad)) << bad;
}

// Unlike the other options, a bad window member must not make FromJson throw. Width and height
// stand or fall together: a height of 90000 also discards the usable width 1600 and gives 1280 by
// 720. Fullscreen is judged apart, so it survives a bad size, and a bad switch leaves a good size
// alone.
TEST(GameOptionsJson, AWindowThatMakesNoSenseIsIgnoredAndTheOtherOptionsStillRead)
{
    struct Case
    {
        const char* members;
        platform::WindowState window;
    } cases[] = {
        {R"("windowWidth":1600,"windowHeight":900,"fullscreen":true)", {1600, 900, true}},
        {R"("windowWidth":1600)", {1600, 720, false}},
        {R"("fullscreen":true)", {1280, 720, true}},
        {R"("windowWidth":320,"windowHeight":16384)", {320, 16384, false}},
        // Absurd sizes: the default size, the switch as stored.
        {R"("windowWidth":3,"windowHeight":900,"fullscreen":true)", {1280, 720, true}},
        {R"("windowWidth":1600,"windowHeight":90000)", {1280, 720, false}},
        {R"("windowWidth":-1280,"windowHeight":720)", {1280, 720, false}},
        {R"("windowWidth":99999999999,"windowHeight":720)", {1280, 720, false}},
        {R"("windowWidth":1600.5,"windowHeight":900)", {1280, 720, false}},
        {R"("windowWidth":"1600","windowHeight":900)", {1280, 720, false}},
        {R"("windowWidth":null,"windowHeight":[900])", {1280, 720, false}},
        {R"("windowWidth":1600,"windowHeight":900,"fullscreen":"yes")", {1600, 900, false}},
    };
    for (const Case& c : cases)
    {
        // The members text is a fragment without braces, so the second row becomes
        // {"autosaveDays":3,"windowWidth":1600}, which reads as 1600 by the default height 720.
        const std::string text = std::string(R"({"autosaveDays":3,)") + c.members + "}";
        GameOptions o;
        ASSERT_NO_THROW(o = GameOptions::FromJson(text)) << text;
        EXPECT_EQ(o.Window(), c.window) << text;
        EXPECT_EQ(o.autosaveDays, 3) << text;
        // StoredWindow reads the same text by another entry point and has to agree with FromJson
        // on each row.
        EXPECT_EQ(GameOptions::StoredWindow(text), c.window) << text;
    }
    // The start reads the window even from a record that does not read as a whole, and gives the
    // defaults for what is no record.
    EXPECT_EQ(GameOptions::StoredWindow(R"({"autosaveDays":-1,"windowWidth":1600,"windowHeight":900})"),
              (platform::WindowState{1600, 900, false}));
    for (const char* bad : {"", "{broken", "[]", "7"})
        EXPECT_EQ(GameOptions::StoredWindow(bad), (platform::WindowState{1280, 720, false})) << bad;
}

class GameOptionsManagerTest : public testing_support::HeadlessFixture
{
protected:
    // Creating the component is what reads the store, so a test puts its record there, and sets up
    // a fake window if it needs one, before calling this.
    GameOptionsManager* Make()
    {
        return platform::SceneManager::CreateObject("GameOptionsManager")->AddComponent<GameOptionsManager>();
    }
};

TEST_F(GameOptionsManagerTest, ReadsAtCreationAndStoresThePlayersChangeAtOnce)
{
    EXPECT_EQ(GameOptionsManager::Current(), GameOptions{}); // no manager: the defaults
    Prefs().SetString(GameOptions::kPreferenceKey, R"({"autosaveDays":1})");
    GameOptionsManager* m = Make();
    EXPECT_EQ(GameOptionsManager::Current().autosaveDays, 1);
    GameOptions changed = m->Options();
    changed.autosaveDays = 0;
    int heard = 0;
    // The listener adds 1 for a record with the new value and 100 for another, so a sum of exactly
    // 1 proves a single call that already carried the change.
    m->OnOptionsChanged.Add([&heard](const GameOptions& o) { heard += o.autosaveDays == 0 ? 1 : 100; });
    EXPECT_TRUE(m->SetOptions(changed));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(
        Prefs().GetString(GameOptions::kPreferenceKey),
        R"({"autosaveDays":0,"casePalette":"reds","reducedMotion":false,"analyticsEnabled":true,"gameSpeed":0,)"
        R"("uiScalePercent":100,"windowWidth":1280,"windowHeight":720,"fullscreen":false})");
}

TEST_F(GameOptionsManagerTest, AnUnreadableRecordIsKeptUntilThePlayerChangesAnOption)
{
    Prefs().SetString(GameOptions::kPreferenceKey, "{broken");
    GameOptionsManager* m = Make();
    EXPECT_EQ(m->Options(), GameOptions{});
    // Quitting stores a pending change, as the window test below shows, so it is tried against the
    // broken text together with pausing.
    platform::Engine::ApplicationPause(true);
    platform::Engine::ApplicationQuit();
    EXPECT_EQ(Prefs().GetString(GameOptions::kPreferenceKey), "{broken");
    // The record handed over equals the one the manager already holds, yet the call has to write:
    // it is the player's choice, and skipping an equal record would leave the broken text in
    // place.
    EXPECT_TRUE(m->SetOptions(GameOptions{}));
    EXPECT_EQ(
        Prefs().GetString(GameOptions::kPreferenceKey),
        R"({"autosaveDays":7,"casePalette":"reds","reducedMotion":false,"analyticsEnabled":true,"gameSpeed":0,)"
        R"("uiScalePercent":100,"windowWidth":1280,"windowHeight":720,"fullscreen":false})");
}

TEST_F(GameOptionsManagerTest, TheUiScaleScalesTheReferenceCanvasFromTheStoreAndOnChange)
{
    // With a 1920 by 1080 screen the canvas factor is the UI scale alone, so 125 percent gives
    // 1.25 and a canvas width of 1920 / 1.25 = 1536. At 80 percent the canvas becomes larger than
    // the screen, with a height of 1080 / 0.8 = 1350.
    platform::Screen::SetSize(1920, 1080);
    Prefs().SetString(GameOptions::kPreferenceKey, R"({"uiScalePercent":125})");
    GameOptionsManager* m = Make();
    EXPECT_EQ(platform::Canvas::UiScale(), 1.25f);
    EXPECT_EQ(platform::Canvas::ScaleFactor(), 1.25f);
    EXPECT_EQ(platform::Canvas::CanvasSize().x, 1920.0f / 1.25f);
    GameOptions changed = m->Options();
    changed.uiScalePercent = 80;
    EXPECT_TRUE(m->SetOptions(changed));
    EXPECT_EQ(platform::Canvas::UiScale(), 0.8f);
    EXPECT_EQ(platform::Canvas::CanvasSize().y, 1080.0f / 0.8f);
}

// A desktop window as the manager sees it through WindowControl: a size, a switch, and its signal.
class FakeWindow
{
public:
    platform::WindowState state{1280, 720, false};
    int switches = 0;

    // Installs one callback that switches full screen and one that reports the state. The state is
    // changed before Changed is raised, so a listener that asks for it gets the new one. Both
    // callbacks hold this object's address, so it must stay in place until the destructor
    // uninstalls them.
    FakeWindow()
    {
        platform::WindowControl::Install({[this](bool on)
                                          {
                                              ++switches;
                                              state.fullscreen = on;
                                              platform::WindowControl::Changed().Raise(state);
                                          },
                                          [this] { return state; }});
    }
    ~FakeWindow() { platform::WindowControl::Uninstall(); }
    void Resize(int width, int height)
    {
        state.width = width;
        state.height = height;
        platform::WindowControl::Changed().Raise(state);
    }
};

std::string Stored()
{
    return platform::PreferenceStore::Current().GetString(GameOptions::kPreferenceKey);
}

TEST_F(GameOptionsManagerTest, TheWindowIsFollowedAndStoredOnceItSettlesAndTheSwitchMovesIt)
{
    // The fake must exist before Make, since the manager takes over the open window's state at its
    // creation.
    FakeWindow window;
    // The window opened at another size than the kept one (the command line asked): the options follow
    // it, and nothing is stored for that alone.
    const std::string kept = R"({"autosaveDays":1,"windowWidth":1600,"windowHeight":900})";
    Prefs().SetString(GameOptions::kPreferenceKey, kept);
    GameOptionsManager* m = Make();
    EXPECT_EQ(m->Options().Window(), (platform::WindowState{1280, 720, false}));
    EXPECT_EQ(m->Options().autosaveDays, 1);
    int heard = 0;
    m->OnOptionsChanged.Add([&heard](const GameOptions&) { ++heard; });
    // Sixty steps are more than the 43 after the last resize that are enough for a store further
    // down, so a pending write would have shown by now.
    Step(60);
    EXPECT_EQ(Stored(), kept);

    // A drag of the border: every size is followed at once, the last one stored when it settles.
    for (int w = 1300; w <= 1500; w += 50)
    {
        // The loop makes five changes, from 1300 to 1500 in steps of 50. Three steps between them
        // are too few to settle, so nothing is written yet.
        window.Resize(w, 800);
        Step(3);
    }
    EXPECT_EQ(m->Options().Window(), (platform::WindowState{1500, 800, false}));
    EXPECT_EQ(heard, 5);
    EXPECT_EQ(Stored(), kept) << "not while the size still changes";
    Step(40);
    EXPECT_NE(Stored().find(R"("autosaveDays":1,)"), std::string::npos) << Stored();
    EXPECT_NE(Stored().find(R"("windowWidth":1500,"windowHeight":800,"fullscreen":false)"), std::string::npos)
        << Stored();

    // F11: full screen is followed at once and stored when the game quits, before it settled.
    platform::WindowControl::ToggleFullscreen();
    // No step has run since the toggle: the signal reaches the manager within the call, and the
    // listener's count goes from 5 to 6.
    EXPECT_TRUE(m->Options().fullscreen);
    EXPECT_EQ(heard, 6);
    platform::Engine::ApplicationQuit();
    EXPECT_NE(Stored().find(R"("fullscreen":true)"), std::string::npos) << Stored();

    // The settings' switch: the window leaves full screen, keeping its size, stored at once.
    GameOptions off = m->Options();
    off.fullscreen = false;
    // SetOptions calls the window's switch, and the fake raises Changed from inside that call, so
    // the manager hears of its own change while it is still applying it. The count becomes 2: one
    // for the toggle above and one for this.
    EXPECT_TRUE(m->SetOptions(off));
    EXPECT_EQ(window.switches, 2);
    EXPECT_FALSE(window.state.fullscreen);
    EXPECT_NE(Stored().find(R"("windowWidth":1500,"windowHeight":800,"fullscreen":false)"), std::string::npos)
        << Stored();
    // Another option leaves the window alone.
    GameOptions other = m->Options();
    other.reducedMotion = true;
    EXPECT_TRUE(m->SetOptions(other));
    EXPECT_EQ(window.switches, 2);
}

TEST_F(GameOptionsManagerTest, AWindowChangeDoesNotReplaceARecordThatDidNotRead)
{
    FakeWindow window;
    Prefs().SetString(GameOptions::kPreferenceKey, "{broken");
    GameOptionsManager* m = Make();
    // A resize and a toggle come from the window and do not count as the player's change of an
    // option, so settling, pausing and quitting must all leave the broken text.
    window.Resize(1600, 900);
    platform::WindowControl::ToggleFullscreen();
    Step(60);
    platform::Engine::ApplicationPause(true);
    platform::Engine::ApplicationQuit();
    EXPECT_EQ(Stored(), "{broken");
    // The window is followed in memory all the same.
    EXPECT_EQ(m->Options().Window(), (platform::WindowState{1600, 900, true}));
}

TEST_F(GameOptionsManagerTest, WithoutAWindowTheKeptWindowStaysAsStored)
{
    Prefs().SetString(GameOptions::kPreferenceKey,
                      R"({"windowWidth":1600,"windowHeight":900,"fullscreen":true})");
    // No fake is installed, so there is no window state to follow and the stored one stands.
    GameOptionsManager* m = Make();
    EXPECT_EQ(m->Options().Window(), (platform::WindowState{1600, 900, true}));
    GameOptions changed = m->Options();
    changed.autosaveDays = 30;
    EXPECT_TRUE(m->SetOptions(changed));
    EXPECT_NE(Stored().find(R"("windowWidth":1600,"windowHeight":900,"fullscreen":true)"), std::string::npos);
}

} // namespace
