// A steady frame of the gallery at 1920×1080 drawn by SDL's software renderer into memory, against
// an empty frame (clear and present only) and against the same frame with all drawing left to SDL,
// measured in the same run.
#include "app/gallery/GalleryScene.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TtfRasterizer.h"
#include "platform/text/TextLayout.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UISystem.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace
{
struct SoftwareTarget
{
    SDL_Surface* surface = nullptr;
    std::unique_ptr<platform::SdlRenderer> renderer;

    explicit SoftwareTarget(bool ownPixelDrawing = true)
    {
        // As the game's window does: pictures drawn at another size are smoothed.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = std::make_unique<platform::SdlRenderer>(SDL_CreateSoftwareRenderer(surface), surface);
        renderer->present = false;
        renderer->ownPixelDrawing = ownPixelDrawing;
        platform::Renderer::SetCurrent(renderer.get());
        platform::FontRasterizer::SetCurrent(
            std::make_unique<platform::TtfRasterizer>(platform::Resources::AssetRoot() / "fonts"));
    }
    ~SoftwareTarget()
    {
        platform::Tweens::KillAll();
        platform::Engine::Reset();
        platform::FontRasterizer::SetCurrent(nullptr);
        platform::Renderer::SetCurrent(nullptr);
        renderer.reset();
        SDL_FreeSurface(surface);
    }
};

void BM_FrameEmpty(benchmark::State& state)
{
    SoftwareTarget target;
    target.renderer->redrawChangedOnly = false; // a clear every frame
    for (auto _ : state)
    {
        target.renderer->BeginFrame(platform::Color::Black());
        target.renderer->EndFrame();
    }
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMillisecond);

// state.range(0): 2 the renderer draws into the target's pixels itself, again only where the frame
// changed; 1 it draws every frame whole itself; 0 SDL draws everything.
void BM_FrameGallerySteady(benchmark::State& state)
{
    SoftwareTarget target(state.range(0) != 0);
    target.renderer->redrawChangedOnly = state.range(0) == 2;
    platform::UISystem::Install();
    app::RegisterGalleryScene();
    platform::SceneManager::LoadSceneNow("gallery");
    for (int i = 0; i < 60; ++i)
        platform::Engine::Frame(1.0f / 60.0f);
    auto textures = target.renderer->Stats().texturesCreated;
    auto layouts = platform::TextLayout::LayoutCount();
    int64_t frames = 0;
    auto blitted = target.renderer->blittedQuads;
    auto filled = target.renderer->submittedTriangles;
    double redrawn = 0;
    for (auto _ : state)
    {
        platform::Engine::Frame(1.0f / 60.0f);
        redrawn += static_cast<double>(target.renderer->LastRedrawnPixels());
        ++frames;
    }
    state.counters["redrawn_share"] = redrawn / static_cast<double>(frames) / (1920.0 * 1080.0);
    state.counters["blitted_quads_per_frame"] =
        static_cast<double>(target.renderer->blittedQuads - blitted) / static_cast<double>(frames);
    state.counters["filled_triangles_per_frame"] =
        static_cast<double>(target.renderer->submittedTriangles - filled) / static_cast<double>(frames);
    state.counters["textures_per_frame"] =
        static_cast<double>(target.renderer->Stats().texturesCreated - textures) /
        static_cast<double>(frames);
    state.counters["layouts_per_frame"] =
        static_cast<double>(platform::TextLayout::LayoutCount() - layouts) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameGallerySteady)->ArgName("own")->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
} // namespace
