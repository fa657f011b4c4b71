// The world statistics panel in the game scene: a day's update of the country list (every country's
// record, re-ordered) against the headless list model. (Its frames, presented to a real window, are
// measured by Goal/WorldStatPanelOpenFrame1080Software.)
#include "app/game/GameScene.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TtfRasterizer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UISystem.h"
#include "state/PlayerInfoSystem.h"
#include "state/world/WorldStatPanelController.h"
#include "state/world/WorldStatViews.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Sets up the game scene on an in-memory surface, with no window, and keeps it alive for one
// benchmark. The table pointer stays null when the scene has no such controller, so users test it
// first.
struct GameTarget
{
    SDL_Surface* surface = nullptr;
    std::unique_ptr<platform::SdlRenderer> renderer;
    game::WorldStatPanelController* table = nullptr;

    GameTarget()
    {
        // The software renderer draws into this surface's pixels, so the surface has to outlive
        // the renderer.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = std::make_unique<platform::SdlRenderer>(SDL_CreateSoftwareRenderer(surface), surface);
        renderer->present = false;
        platform::Renderer::SetCurrent(renderer.get());
        platform::FontRasterizer::SetCurrent(
            std::make_unique<platform::TtfRasterizer>(platform::Resources::AssetRoot() / "fonts"));
        platform::UISystem::Install();
        app::RegisterGameScene();
        app::SetPendingNewGame("TUR");
        platform::SceneManager::LoadSceneNow("GameScene");
        // Loading moves on only as frames run. The check comes before the frame, and the wait is
        // capped at 3000 steps of 1/60 s, which is 50 simulated seconds.
        for (int i = 0; i < 3000; ++i)
        {
            auto* system = game::PlayerInfoSystem::Instance();
            if (system && system->IsLoaded())
                break;
            platform::Engine::Frame(1.0f / 60.0f);
        }
        for (int i = 0; i < 60; ++i)
            platform::Engine::Frame(1.0f / 60.0f);
        table = game::WorldStatPanelController::Instance();
    }
    ~GameTarget()
    {
        // Tweens and the engine go while the rasterizer and renderer are still current. The
        // current pointers are cleared before the renderer is destroyed, and the surface it draws
        // into is freed last.
        platform::Tweens::KillAll();
        platform::Engine::Reset();
        platform::FontRasterizer::SetCurrent(nullptr);
        platform::Renderer::SetCurrent(nullptr);
        renderer.reset();
        SDL_FreeSurface(surface);
    }
};

// The table's handling of one new record: every country's row updated and the list re-ordered.
void DayUpdate(benchmark::State& state, bool headlessModel)
{
    // Built before the timed loop and destroyed after it, so scene loading and teardown stay out
    // of the measurement.
    GameTarget target;
    if (!target.table)
    {
        state.SkipWithError("the game scene has no world case table");
        return;
    }
    game::WorldStatListModel* model = nullptr;
    if (headlessModel)
    {
        // A model already on the object is reused, so a second one is never added. The swap
        // happens before timing starts, and the updates then fill the model instead of the panel's
        // own list.
        model = target.table->gameObject()->GetComponent<game::WorldStatListModel>();
        if (!model)
            model = target.table->gameObject()->AddComponent<game::WorldStatListModel>();
        target.table->filler = model;
    }
    for (auto _ : state)
        target.table->OnPlayerInfoLoaded(true);
    state.counters["countries"] = static_cast<double>(target.table->countries.size());
}

void BM_WorldStatDayUpdatePanelList(benchmark::State& state)
{
    DayUpdate(state, false);
}
BENCHMARK(BM_WorldStatDayUpdatePanelList)->Unit(benchmark::kMillisecond);

void BM_WorldStatDayUpdateHeadlessModel(benchmark::State& state)
{
    DayUpdate(state, true);
}
BENCHMARK(BM_WorldStatDayUpdateHeadlessModel)->Unit(benchmark::kMillisecond);
} // namespace
