// outbreak: the game executable.
#include "app/adtest/AdTestScene.h"
#include "app/gallery/GalleryScene.h"
#include "app/game/GameScene.h"
#include "app/mappoints/MapPointsScene.h"
#include "app/menu/MainMenuScene.h"
#include "app/splash/SplashScene.h"
#include "app/worldmap/WorldMapScene.h"
#include "platform/Application.h"
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/script/ScreenScript.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TtfRasterizer.h"
#include "platform/sdl/audio/SdlAudioOutput.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/UISystem.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

namespace
{
volatile std::sig_atomic_t quitRequested = 0;

void OnSignal(int)
{
    quitRequested = 1;
}

void PrintUsage()
{
    std::printf(
        "usage: outbreak [OPTIONS]\n\n"
        "  --prefs PATH      preference store file (default: %s)\n"
        "  --data DIR        data assets folder\n"
        "  --seed N          seed of the random source (replayable games)\n"
        "  --dev             development build behaviour (debug menu, dummy advertisements)\n"
        "  --release         release build behaviour (house advertisement) even in a Debug build;\n"
        "                    with --dev: the debug menu and the house advertisement\n"
        "  --frames N        run N frames and quit (headless checks)\n"
        "  --window WxH      window size in pixels (default 1280x720)\n"
        "  --fullscreen      start in full screen (F11 switches)\n"
        "  --scene NAME      start in this scene (default: SplashScene; also MainMenuScene, GameScene,\n"
        "                    gallery, toolkit, worldmap, adtest, mappoints)\n"
        "  --country ID      with --scene mappoints: the country whose map points are edited\n"
        "  --new-game ID     with --scene GameScene: start a new game of country ID when none is stored\n"
        "  --script FILE     run a screen script and quit (exit 0 passed, 1 failed, 2 bad script)\n"
        "  --screenshots DIR folder for the script's screenshots (default: the current folder)\n"
        "  --software        use SDL's software renderer\n"
        "  --help            this text\n",
        platform::PreferenceStore::DefaultPath().string().c_str());
}

bool ParseWindowSize(const std::string& s, int& w, int& h)
{
    auto x = s.find('x');
    if (x == std::string::npos)
        return false;
    auto a = std::from_chars(s.data(), s.data() + x, w);
    auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return a.ec == std::errc() && b.ec == std::errc() && b.ptr == s.data() + s.size() && w >= 320 &&
           h >= 240 && w <= 16384 && h <= 16384;
}
} // namespace

int main(int argc, char** argv)
{
    platform::CommandLine cmd(argc, argv);
    if (cmd.Has("--help") || cmd.Has("-h"))
    {
        PrintUsage();
        return 0;
    }
    platform::Log::SetFile(platform::Application::persistentDataPath() / "outbreak.log");
    if (auto data = cmd.Value("--data"))
        platform::Resources::SetDataRoot(*data);
    if (auto seed = cmd.Value("--seed"))
        platform::Random::Seed(std::stoull(*seed));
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

    long frames = -1;
    if (auto f = cmd.Value("--frames"))
        frames = std::stol(*f);

    platform::SdlWindow::Options windowOptions;
    if (auto size = cmd.Value("--window"))
    {
        if (!ParseWindowSize(*size, windowOptions.width, windowOptions.height))
        {
            std::fprintf(stderr, "outbreak: --window takes WIDTHxHEIGHT, such as 1920x1080\n");
            return 2;
        }
    }
    windowOptions.fullscreen = cmd.Has("--fullscreen");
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
        runner.emplace(std::move(*script), std::move(hooks));
    }

    platform::UISystem::Install();
    app::RegisterGalleryScene();
    app::RegisterAdTestScene();
    app::RegisterWorldMapScene();
    app::RegisterMapPointsScene(cmd.Value("--country").value_or(""));
    app::RegisterSplashScene();
    app::RegisterMainMenuScene();
    app::RegisterGameScene();
    if (auto country = cmd.Value("--new-game"))
        app::SetPendingNewGame(*country);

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

    std::string scene = cmd.Value("--scene").value_or("SplashScene");
    if (!platform::SceneManager::LoadSceneNow(scene))
    {
        std::fprintf(stderr, "outbreak: no scene named %s\n", scene.c_str());
        return 2;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    platform::Log::Info("Outbreak Governor {} started in scene {}", platform::Application::version(), scene);

    const float fixedFrame = 1.0f / 60.0f;
    auto last = std::chrono::steady_clock::now();
    int exitCode = 0;
    for (long i = 0; (frames < 0 || i < frames) && !quitRequested; ++i)
    {
        if (!window.Pump())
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
            platform::CanvasRenderer::drawingEnabled = pendingShot || !runner->IsWaiting() || i % 8 == 0;
        }
        else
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
        if (!runner && frames < 0)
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
    return exitCode;
}
