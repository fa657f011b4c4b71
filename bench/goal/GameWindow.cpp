/*
 * Runs the game scene in a window for the benchmarks that time whole frames. The constructor
 * installs the store, scenes, window, renderer and fonts, then steps frames until the saved game
 * is loaded and its opening animations are over. Callers check readiness before they ask for a
 * frame, because the window pointer is null when there is no display. These services are
 * process-wide, and the destructor takes them down again.
 */
#include "goal/GameWindow.h"

#include "goal/GoalSupport.h"

#include "app/game/GameScene.h"
#include "app/menu/MainMenuScene.h"
#include "app/splash/SplashScene.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TtfRasterizer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UISystem.h"
#include "state/PlayerInfoSystem.h"

namespace goal
{

GameWindow::GameWindow(const std::filesystem::path& store)
{
    if (!HaveDisplay())
        return;
    // Made current before the scene loads, since the load reads the saved game from it.
    platform::PreferenceStore::SetCurrent(std::make_unique<platform::SqlitePreferenceStore>(store));
    platform::UISystem::Install();
    // (The engine forgets its scenes when it is reset.)
    app::RegisterSplashScene();
    app::RegisterMainMenuScene();
    app::RegisterGameScene();
    platform::SdlWindow::Options options;
    options.width = 1920;
    options.height = 1080;
    options.softwareRenderer = true;
    window = std::make_unique<platform::SdlWindow>(options);
    if (!window->ok())
        return;
    platform::Renderer::SetCurrent(&window->sdlRenderer());
    platform::FontRasterizer::SetCurrent(
        std::make_unique<platform::TtfRasterizer>(platform::Resources::AssetRoot() / "fonts"));
    platform::SceneManager::LoadSceneNow("GameScene");
    for (int i = 0; i < 3000; ++i)
    {
        Frame();
        auto* system = game::PlayerInfoSystem::Instance();
        if (system && system->IsLoaded())
        {
            ready = true;
            break;
        }
    }
    // The screen's opening animations finish first.
    for (int i = 0; ready && i < 180; ++i)
        Frame();
}

GameWindow::~GameWindow()
{
    // The engine is reset while the window's renderer still exists. The current renderer pointer
    // refers into the window, so it is cleared before the window goes.
    platform::Tweens::KillAll();
    platform::Engine::Reset();
    platform::FontRasterizer::SetCurrent(nullptr);
    platform::Renderer::SetCurrent(nullptr);
    window.reset();
    // Replaces the SQLite store, so nothing that runs afterwards writes to this game's file.
    platform::PreferenceStore::SetCurrent(std::make_unique<platform::MemoryPreferenceStore>());
}

// The engine advances by a fixed step whatever the real time taken, so a given number of calls
// covers the same game time on a slow machine as on a fast one.
double GameWindow::Frame()
{
    auto start = Clock::now();
    window->Pump();
    platform::Engine::Frame(static_cast<float>(kFrameSeconds));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double GameWindow::LastPresentedPixels() const
{
    return static_cast<double>(window->sdlRenderer().LastPresentedPixels());
}

} // namespace goal
