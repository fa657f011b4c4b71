// The software renderer's own opaque fills give the same pixels as SDL's fills, clipped and unclipped.
#include "platform/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

namespace
{
using platform::Color;
using platform::RectI;
using platform::Vertex;

struct FillCase
{
    float x, y, w, h;
    Color color;
    std::optional<RectI> clip;
};

// Draws the cases into a 64×48 memory surface; direct: the renderer knows its surface and fills itself.
std::vector<uint8_t> Draw(const std::vector<FillCase>& cases, bool direct)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
    auto renderer = std::make_unique<platform::SdlRenderer>(SDL_CreateSoftwareRenderer(surface),
                                                            direct ? surface : nullptr);
    renderer->present = false;
    renderer->BeginFrame({0.1f, 0.2f, 0.3f, 1});
    for (const auto& c : cases)
    {
        if (c.clip)
            renderer->SetClip(&*c.clip);
        else
            renderer->SetClip(nullptr);
        Vertex v[4] = {{{c.x, c.y}, c.color, {0, 0}},
                       {{c.x + c.w, c.y}, c.color, {1, 0}},
                       {{c.x + c.w, c.y + c.h}, c.color, {1, 1}},
                       {{c.x, c.y + c.h}, c.color, {0, 1}}};
        int indices[6] = {0, 1, 2, 0, 2, 3};
        renderer->DrawGeometry(0, v, 4, indices, 6);
    }
    renderer->EndFrame();
    std::vector<uint8_t> pixels(static_cast<uint8_t*>(surface->pixels),
                                static_cast<uint8_t*>(surface->pixels) + surface->pitch * surface->h);
    renderer.reset();
    SDL_FreeSurface(surface);
    return pixels;
}

TEST(SdlRendererFill, OwnOpaqueFillsMatchSdlFills)
{
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, glass{1, 1, 1, 0.5f}, clear{0, 0, 1, 0};
    std::vector<FillCase> cases = {
        {2, 3, 20, 10, red, std::nullopt},
        {10.6f, 5.4f, 7.7f, 0.3f, green, std::nullopt}, // fractional, thinner than a pixel
        {-5, -5, 30, 12, green, std::nullopt},          // partly off the surface
        {50, 40, 40, 40, red, std::nullopt},            // past the far edges
        {0, 0, 64, 48, red, RectI{8, 8, 16, 12}},       // clipped
        {30, 20, 20, 20, green, RectI{40, 30, 50, 50}}, // clip past the surface
        {0, 0, 64, 48, green, RectI{5, 5, 0, 4}},       // empty clip: nothing
        {4, 20, 30, 10, glass, std::nullopt},           // blended: drawn by SDL in both
        {0, 0, 64, 48, clear, std::nullopt},            // fully transparent: no change
        {100, 100, 10, 10, red, std::nullopt},          // wholly off the surface
    };
    EXPECT_EQ(Draw(cases, true), Draw(cases, false));
}
} // namespace
