// outbreak: the game executable.
#include "app/GameCommandLine.h"
#include "app/WindowStart.h"
#include "app/adtest/AdTestScene.h"
#include "app/gallery/GalleryScene.h"
#include "app/game/GameScene.h"
#include "app/mappoints/MapPointsScene.h"
#include "app/menu/MainMenuScene.h"
#include "app/splash/SplashScene.h"
#include "app/startup/StartupErrorScene.h"
#include "app/textfit/TextFitCheck.h"
#include "app/worldmap/WorldMapScene.h"
#include "content/DataCheck.h"
#include "platform/Application.h"
#include "platform/CommandLine.h"
#include "platform/DataProblem.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/WindowControl.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/input/Input.h"
#include "platform/script/ScreenScript.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TtfRasterizer.h"
#include "platform/sdl/audio/SdlAudioOutput.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/UISystem.h"
#include "state/GameOptions.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

namespace
{
// Set by the signal handler and polled by the frame loop in main. A volatile sig_atomic_t is a
// type that the language lets a signal handler store to, so keep it if this ever becomes more than
// a flag.
volatile std::sig_atomic_t quitRequested = 0;

void OnSignal(int)
{
    quitRequested = 1;
}

// The scenes by name, and the new game the game scene starts with when asked for one.
void RegisterScenes(const platform::CommandLine& cmd)
{
    app::RegisterGalleryScene();
    app::RegisterAdTestScene();
    app::RegisterWorldMapScene();
    app::RegisterMapPointsScene(cmd.Value("--country").value_or(""));
    app::RegisterSplashScene();
    app::RegisterMainMenuScene();
    app::RegisterGameScene();
    if (auto country = cmd.Value("--new-game"))
        app::SetPendingNewGame(*country);
}
} // namespace

int main(int argc, char** argv)
{
    std::string error;
    auto parsed = platform::CommandLine::Parse({&app::GameCommandLine()},
                                               std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed)
    {
        std::fprintf(stderr, "outbreak: %s\n", error.c_str());
        return 2;
    }
    const platform::CommandLine& cmd = *parsed;
    if (cmd.Has("--help"))
    {
        std::fputs(platform::FormatHelp(app::GameCommandLine(), "outbreak").c_str(), stdout);
        return 0;
    }
    if (cmd.Has("--version"))
    {
        std::printf("outbreak (Outbreak Governor) %s\n", platform::Application::version().c_str());
        return 0;
    }
    if (cmd.Has("--manpage"))
    {
        std::fputs(app::GameManPage().c_str(), stdout);
        return 0;
    }
    platform::Log::SetFile(platform::Application::persistentDataPath() / "outbreak.log");
    // Analytics events go to a file beside the log (when the player has them on).
    platform::AnalyticsService::Instance().SetFile(platform::Application::persistentDataPath() /
                                                   "analytics.jsonl");
    if (auto data = cmd.Value("--data"))
        platform::Resources::SetDataRoot(*data);
    if (auto seed = cmd.Unsigned("--seed"))
        platform::Random::Seed(*seed);
    else
        platform::Random::SeedFromSystem();
    if (cmd.Has("--dev"))
    {
        platform::Application::SetDevelopmentBuild(true);
        platform::Application::SetDevOption(true);
    }
    // Release-build behaviour in any build (after --dev, so both give the debug menu with the house
    // advertisement).
    if (cmd.Has("--release"))
        platform::Application::SetDevelopmentBuild(false);
    auto prefsPath = cmd.Value("--prefs").value_or(platform::PreferenceStore::DefaultPath().string());
    platform::PreferenceStore::SetCurrent(std::make_unique<platform::SqlitePreferenceStore>(prefsPath));

    const int64_t frames = cmd.Integer("--frames").value_or(-1);

    platform::SdlWindow::Options windowOptions;
    windowOptions.softwareRenderer = cmd.Has("--software");

    // The script is read before the window opens, so a bad script fails fast.
    std::optional<platform::ScriptRunner> runner;
    std::filesystem::path shotDir = cmd.Value("--screenshots").value_or(".");
    std::optional<std::string> pendingShot;
    platform::SdlWindow* windowPtr = nullptr;
    if (auto scriptFile = cmd.Value("--script"))
    {
        auto text = platform::Resources::ReadFile(*scriptFile);
        if (!text)
        {
            std::fprintf(stderr, "outbreak: cannot read the script %s\n", scriptFile->c_str());
            return 2;
        }
        std::string error;
        auto script = platform::ScreenScript::Parse(*text, error);
        if (!script)
        {
            std::fprintf(stderr, "%s: %s\n", scriptFile->c_str(), error.c_str());
            return 2;
        }
        std::error_code ec;
        std::filesystem::create_directories(shotDir, ec);
        platform::ScriptRunner::Hooks hooks;
        hooks.screenshot = [&pendingShot](const std::string& name)
        {
            pendingShot = name;
            return true;
        };
        hooks.resize = [&windowPtr](int w, int h)
        {
            if (windowPtr)
                windowPtr->Resize(w, h);
        };
        // Scripted touches go through SDL's event queue, as a touch screen's do.
        hooks.touch = [&windowPtr](int finger, platform::TouchPhase phase, platform::Vector2 pixel)
        {
            if (windowPtr)
                windowPtr->PushFinger(finger, phase, pixel);
            else
                platform::Input::QueueTouch(finger, phase, pixel);
        };
        hooks.text = [&windowPtr](const std::string& utf8)
        {
            if (windowPtr)
                windowPtr->PushText(utf8);
            else
                platform::Input::QueueText(utf8);
        };
        hooks.restart = [prefsPath, &cmd, &windowPtr]()
        {
            platform::Engine::ApplicationQuit();
            platform::Engine::Reset();
            // The store is closed and opened again, as a new start of the program would.
            platform::PreferenceStore::SetCurrent(nullptr);
            platform::PreferenceStore::SetCurrent(
                std::make_unique<platform::SqlitePreferenceStore>(prefsPath));
            // The window opens again: first as a window of the default size, then as the command line and
            // the kept settings say (so what shows is what was kept, not what was left).
            if (windowPtr)
            {
                const platform::WindowState defaults = game::GameOptions{}.Window();
                windowPtr->Resize(defaults.width, defaults.height);
                const platform::WindowState start =
                    app::WindowAtStart(cmd, platform::PreferenceStore::Current());
                windowPtr->Resize(start.width, start.height);
                windowPtr->SetFullscreen(start.fullscreen);
            }
            RegisterScenes(cmd);
            platform::SceneManager::LoadSceneNow(cmd.Value("--scene").value_or("SplashScene"));
        };
        hooks.textFit = [](const std::vector<std::string>& args)
        { return app::TextFitCheck::RunScriptCommand(args); };
        hooks.language = [](const std::string& key) { return app::TextFitCheck::SelectLanguage(key); };
        runner.emplace(std::move(*script), std::move(hooks));
    }

    // What the game cannot start without: each problem is logged, then shown on the error screen
    // (or in a message box when no font can draw it), and the game exits with status 1.
    const auto startupProblems = game::CheckDataToStart();
    const std::string logFile = (platform::Application::persistentDataPath() / "outbreak.log").string();
    if (!startupProblems.empty())
    {
        platform::LogDataProblems(startupProblems);
        platform::Log::Error("The game cannot start: {} problem(s) in its data (data folder {}, assets {})",
                             startupProblems.size(), platform::Resources::DataRoot().string(),
                             platform::Resources::AssetRoot().string());
        const std::string assets = platform::Resources::AssetRoot().string();
        bool canDraw = true;
        for (const auto& p : startupProblems)
            canDraw = canDraw && p.file.rfind(assets, 0) != 0;
        if (!canDraw)
        {
            // Runs that nobody watches (--frames, --script) do not wait for a click on the box.
            if (!cmd.Has("--frames") && !cmd.Has("--script"))
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, app::LoadStartupErrorTexts().title.c_str(),
                                         app::StartupErrorMessage(startupProblems, logFile).c_str(), nullptr);
            return 1;
        }
        app::RegisterStartupErrorScene(startupProblems, logFile);
    }

    platform::UISystem::Install();
    RegisterScenes(cmd);

    // A script's leading store lines come first: the window and the first scene open on that store.
    if (runner)
        runner->RunLeadingStoreCommands();
    const platform::WindowState windowAtStart = app::WindowAtStart(cmd, platform::PreferenceStore::Current());
    windowOptions.width = windowAtStart.width;
    windowOptions.height = windowAtStart.height;
    windowOptions.fullscreen = windowAtStart.fullscreen;
    platform::SdlWindow window(windowOptions);
    if (!window.ok())
    {
        std::fprintf(stderr, "outbreak: the window could not be opened (see the log)\n");
        return 1;
    }
    windowPtr = &window;
    platform::Renderer::SetCurrent(&window.sdlRenderer());
    platform::FontRasterizer::SetCurrent(
        std::make_unique<platform::TtfRasterizer>(platform::Resources::AssetRoot() / "fonts"));
    // Sound goes through the SDL mixer; without a device the game runs silent (one warning).
    platform::SdlAudioOutput audio;
    audio.Open();

    std::string scene =
        startupProblems.empty() ? cmd.Value("--scene").value_or("SplashScene") : "StartupErrorScene";
    if (!platform::SceneManager::LoadSceneNow(scene))
    {
        std::fprintf(stderr, "outbreak: no scene named %s\n", scene.c_str());
        return 2;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    platform::Log::Info("Outbreak Governor {} started in scene {}", platform::Application::version(), scene);

    const float fixedFrame = 1.0f / 60.0f;
    const bool realTime = !runner || cmd.Has("--real-time");
    auto last = std::chrono::steady_clock::now();
    int exitCode = 0;
    for (int64_t i = 0; (frames < 0 || i < frames) && !quitRequested; ++i)
    {
        if (!window.Pump() || app::StartupErrorQuitPressed() || platform::WindowControl::QuitRequested())
            break;
        float dt = fixedFrame;
        if (runner)
        {
            auto status = runner->Step();
            if (status == platform::ScriptRunner::Status::Failed)
            {
                std::fprintf(stderr, "script failed: %s\n", runner->failure().c_str());
                exitCode = 1;
                break;
            }
            if (status == platform::ScriptRunner::Status::Passed)
            {
                std::printf("script passed\n");
                break;
            }
            if (pendingShot)
                window.sdlRenderer().RequestCapture();
            // During a wait only every eighth frame is drawn: the game runs every frame as usual,
            // and long waits no longer cost a full software-rendered picture per frame.
            if (!realTime)
                platform::CanvasRenderer::drawingEnabled = pendingShot || !runner->IsWaiting() || i % 8 == 0;
        }
        if (realTime)
        {
            auto now = std::chrono::steady_clock::now();
            dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
            last = now;
        }
        platform::Engine::Frame(dt);
        if (pendingShot)
        {
            platform::PixelImage pixels;
            auto file = shotDir / (*pendingShot + ".png");
            if (!window.sdlRenderer().ReadPixels(pixels) || !platform::SavePng(pixels, file))
                runner->Fail("the screenshot " + file.string() + " could not be taken");
            else
                std::printf("screenshot %s\n", file.string().c_str());
            pendingShot.reset();
        }
        if (realTime && frames < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::fflush(stdout);
    platform::Engine::ApplicationQuit();
    platform::Engine::Reset();
    // Closing the store writes what its writer thread still holds (before the log closes at exit).
    platform::PreferenceStore::SetCurrent(nullptr);
    audio.Close();
    platform::Renderer::SetCurrent(nullptr);
    platform::FontRasterizer::SetCurrent(nullptr);
    // The error screen ends the game with 1; a screen script on it reports its own outcome.
    return startupProblems.empty() || runner ? exitCode : 1;
}
