// The real window path of the settings-wipe and game-erase faults: the window reports shown,
// hidden, shown before the first frame (as X11 does while the renderer is made); the hidden event
// is an application pause that reaches the settings manager and the backend before they have read
// their stored values. Both stored values stay as they were and are loaded afterwards.
#include "state/play/GameSceneFixture.h"

#include "platform/Application.h"
#include "platform/sdl/SdlWindow.h"
#include "settings/SettingsManager.h"
#include "state/SaveFormat.h"

#include <SDL.h>

#include <cstdlib>

using namespace platform;
using namespace game;

namespace
{

class WindowPauseTest : public testing_support::GameSceneFixture
{
protected:
    void SetUp() override
    {
        if (const char* driver = std::getenv("SDL_VIDEODRIVER"))
            savedDriver = driver;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        GameSceneFixture::SetUp();
    }
    void TearDown() override
    {
        GameSceneFixture::TearDown();
        if (savedDriver.empty())
            unsetenv("SDL_VIDEODRIVER");
        else
            setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
    }
    std::string savedDriver;

    static void PushWindowEvent(Uint8 event)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
};

TEST_F(WindowPauseTest, ShownHiddenShownBeforeTheFirstFrameKeepsTheSettingsAndTheGame)
{
    // A store that holds the player's settings and a game.
    const std::string settings = R"({"activeLanguageString":"de","musicSoundOn":false,"effectSoundOn":true})";
    LoadGameScene();
    NewGame();
    StepDays(2);
    Engine::ApplicationPause(true);
    const std::string game = Prefs().GetString("USERDATA");
    Prefs().SetString("SoundAndLanguageSettings", settings);
    Engine::Reset();

    SdlWindow::Options options;
    options.softwareRenderer = true;
    SdlWindow window(options);
    ASSERT_TRUE(window.ok());
    SceneManager::RegisterScene("GameScene",
                                [this](Scene& s)
                                {
                                    BuildGameScene(s);
                                    s.CreateObject("SettingsManager")->AddComponent<SettingsManager>();
                                });
    SceneManager::LoadSceneNow("GameScene");
    Listen();
    PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    bool paused = false;
    auto* probe = SceneManager::ActiveScene()->CreateObject("Probe");
    struct PauseProbe : Component
    {
        bool* seen = nullptr;
        void OnApplicationPause(bool pause) override { *seen = *seen || pause; }
    };
    probe->AddComponent<PauseProbe>()->seen = &paused;
    ASSERT_TRUE(window.Pump());
    EXPECT_TRUE(paused) << "the hidden window is an application pause before the first frame";
    EXPECT_FALSE(Application::isPaused()) << "and the window shown again resumes";
    EXPECT_EQ(Prefs().GetString("SoundAndLanguageSettings"), settings);
    EXPECT_EQ(Prefs().GetString("USERDATA"), game);

    ASSERT_TRUE(StepUntil([&] { return system->IsLoaded(); }, 600));
    EXPECT_EQ(ToJson(Record()), game);
    auto* manager = SettingsManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetLanguageSetting(), "de");
    EXPECT_FALSE(manager->GetMusicSoundOnSetting());
    Engine::ApplicationQuit();
    EXPECT_EQ(Prefs().GetString("SoundAndLanguageSettings"), settings);
    Engine::Reset();
}

} // namespace
