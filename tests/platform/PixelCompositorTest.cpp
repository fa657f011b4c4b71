// The software renderer's own drawing into its target's pixels against SDL's drawing of the same
// pictures, tints, fills and triangles; the prepared-picture cache following texture changes.
#include "platform/render/PixelCompositor.h"
#include "platform/Random.h"
#include "platform/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace
{
using platform::Color;
using platform::PixelImage;
using platform::RectI;
using platform::TextureId;
using platform::Vector2;
using platform::Vertex;

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// A renderer on a memory surface of the given format; own: the renderer draws into the pixels itself.
struct Target
{
    SDL_Surface* surface;
    std::unique_ptr<platform::SdlRenderer> renderer;

    Target(bool own, Uint32 format = SDL_PIXELFORMAT_RGBA32)
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
        renderer = std::make_unique<platform::SdlRenderer>(SDL_CreateSoftwareRenderer(surface), surface);
        renderer->present = false;
        renderer->ownPixelDrawing = own;
    }
    ~Target()
    {
        renderer.reset();
        SDL_FreeSurface(surface);
    }
    // The pixel at (x, y) as RGBA.
    SDL_Color At(int x, int y) const
    {
        Uint32 p = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                    y * surface->pitch + x * 4);
        SDL_Color c;
        SDL_GetRGBA(p, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    void Quad(TextureId texture, float x, float y, float w, float h, Color color, Vector2 uv0 = {0, 0},
              Vector2 uv1 = {1, 1})
    {
        Vertex v[4] = {{{x, y}, color, {uv0.x, uv0.y}},
                       {{x + w, y}, color, {uv1.x, uv0.y}},
                       {{x + w, y + h}, color, {uv1.x, uv1.y}},
                       {{x, y + h}, color, {uv0.x, uv1.y}}};
        int indices[6] = {0, 1, 2, 0, 2, 3};
        renderer->DrawGeometry(texture, v, 4, indices, 6);
    }
};

// Smoothed or nearest-pixel scaling for the textures made while it lives.
struct ScaleHint
{
    explicit ScaleHint(bool smooth)
    {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, smooth ? "linear" : "nearest");
    }
    ~ScaleHint() { SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY); }
    ScaleHint(const ScaleHint&) = delete;
    ScaleHint& operator=(const ScaleHint&) = delete;
};

// A picture with a soft-edged disc in colour over transparency, and an opaque stripe.
PixelImage TestPicture(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    PixelImage img;
    img.Resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            float dx =
                (static_cast<float>(x) + 0.5f - static_cast<float>(w) / 2) / (static_cast<float>(w) / 2);
            float dy =
                (static_cast<float>(y) + 0.5f - static_cast<float>(h) / 2) / (static_cast<float>(h) / 2);
            float d = std::sqrt(dx * dx + dy * dy);
            float cover = std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f);
            uint8_t* p = img.At(x, y);
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = static_cast<uint8_t>(cover * 255.0f);
            if (y == h / 2)
                p[3] = 255;
        }
    return img;
}

// Largest difference of any channel between the two targets' pixels, and how many pixels differ by more
// than tolerance.
struct Difference
{
    int largest = 0;
    int pixelsOver = 0;
};
Difference Compare(const Target& a, const Target& b, int tolerance)
{
    Difference d;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            SDL_Color p = a.At(x, y), q = b.At(x, y);
            int worst = std::max(
                {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            d.largest = std::max(d.largest, worst);
            if (worst > tolerance)
                ++d.pixelsOver;
        }
    return d;
}

// Draws the same scene with SDL and with the renderer's own drawing.
void DrawBoth(const std::function<void(Target&)>& scene, Target& sdl, Target& own)
{
    for (Target* t : {&sdl, &own})
    {
        t->renderer->BeginFrame({0.15f, 0.2f, 0.3f, 1});
        scene(*t);
        t->renderer->EndFrame();
    }
}

TEST(PixelCompositor, PictureCopiesMatchSdl)
{
    struct Case
    {
        const char* what;
        float x, y, w, h;
        Color color;
        Vector2 uv0, uv1;
        std::optional<RectI> clip;
    };
    const Case cases[] = {
        {"plain", 4, 4, 24, 16, Color::White(), {0, 0}, {1, 1}, std::nullopt},
        {"tinted", 30, 4, 24, 16, {1, 0.5f, 0.25f, 1}, {0, 0}, {1, 1}, std::nullopt},
        {"faded", 56, 4, 24, 16, {1, 1, 1, 0.4f}, {0, 0}, {1, 1}, std::nullopt},
        {"tinted and faded", 4, 24, 24, 16, {0.2f, 0.9f, 0.6f, 0.7f}, {0, 0}, {1, 1}, std::nullopt},
        {"part of the picture", 30, 24, 12, 8, Color::White(), {0.5f, 0.5f}, {1, 1}, std::nullopt},
        {"scaled up", 44, 22, 48, 32, {0.9f, 0.9f, 1, 0.8f}, {0, 0}, {1, 1}, std::nullopt},
        {"scaled down", 2, 44, 10, 7, Color::White(), {0, 0}, {1, 1}, std::nullopt},
        {"clipped", 10, 40, 24, 16, Color::White(), {0, 0}, {1, 1}, RectI{14, 44, 12, 40}},
        {"off the edges", -8, 52, 24, 16, {1, 0.3f, 0.3f, 1}, {0, 0}, {1, 1}, std::nullopt},
        {"past the far edge", 84, 50, 24, 16, Color::White(), {0, 0}, {1, 1}, std::nullopt},
    };
    for (bool smooth : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (smooth ? ", smoothed" : ", nearest pixel"));
            // Textures (SDL's tinted copies too) take the scaling hint when they are made; the game's window
            // asks for smoothing.
            ScaleHint hint(smooth);
            Target sdl(false), own(true);
            TextureId ta = sdl.renderer->CreateTexture(TestPicture(24, 16, 250, 240, 40));
            TextureId tb = own.renderer->CreateTexture(TestPicture(24, 16, 250, 240, 40));
            DrawBoth(
                [&](Target& t)
                {
                    t.Quad(0, 0, 0, kWidth, kHeight / 2, {0.8f, 0.1f, 0.1f, 1}); // something to blend over
                    if (c.clip)
                        t.renderer->SetClip(&*c.clip);
                    t.Quad(&t == &sdl ? ta : tb, c.x, c.y, c.w, c.h, c.color, c.uv0, c.uv1);
                    t.renderer->SetClip(nullptr);
                },
                sdl, own);
            Difference d = Compare(sdl, own, 2);
            EXPECT_LE(d.largest, 3);
            EXPECT_EQ(d.pixelsOver, 0);
            EXPECT_GT(own.renderer->PreparedPictures(), 0u) << "drawn by SDL, not by the renderer";
        }
}

TEST(PixelCompositor, ResizedCopiesFollowSizeAndTextureChanges)
{
    ScaleHint hint(true);
    Target sdl(false), own(true);
    own.renderer->redrawChangedOnly = false; // every frame draws (and so uses) its copies
    TextureId ta = sdl.renderer->CreateTexture(TestPicture(24, 16, 30, 200, 90));
    TextureId tb = own.renderer->CreateTexture(TestPicture(24, 16, 30, 200, 90));
    auto drawAt = [&](float w, float h)
    {
        DrawBoth([&](Target& t) { t.Quad(&t == &sdl ? ta : tb, 5, 5, w, h, {1, 1, 1, 0.9f}); }, sdl, own);
        return Compare(sdl, own, 2);
    };
    // A picture growing (as under a scale tween): each size is drawn as SDL draws it, not from a copy
    // made for an earlier size.
    for (float w : {30.0f, 41.0f, 60.0f, 41.0f})
    {
        SCOPED_TRACE(w);
        Difference d = drawAt(w, w * 0.75f);
        EXPECT_EQ(d.pixelsOver, 0);
    }
    EXPECT_EQ(own.renderer->ResizedPictures(), 3u) << "the copy at a size drawn before is reused";
    EXPECT_EQ(own.renderer->KeptResizedPictures(), 3u);
    // Copies unused for two seconds go; the one still drawn stays.
    for (int i = 0; i < 130; ++i)
        drawAt(41.0f, 41.0f * 0.75f);
    EXPECT_EQ(own.renderer->KeptResizedPictures(), 1u);
    // A destroyed texture takes its copies with it.
    own.renderer->DestroyTexture(tb);
    EXPECT_EQ(own.renderer->KeptResizedPictures(), 0u);
}

TEST(PixelCompositor, WindowLayoutWithoutAlphaMatchesSdl)
{
    // Window surfaces are usually 32-bit RGB without alpha, in another channel order.
    Target sdl(false, SDL_PIXELFORMAT_RGB888), own(true, SDL_PIXELFORMAT_RGB888);
    TextureId ta = sdl.renderer->CreateTexture(TestPicture(20, 20, 30, 140, 250));
    TextureId tb = own.renderer->CreateTexture(TestPicture(20, 20, 30, 140, 250));
    DrawBoth(
        [&](Target& t)
        {
            t.Quad(0, 10, 10, 50, 30, {0.9f, 0.8f, 0.1f, 0.5f});
            t.Quad(&t == &sdl ? ta : tb, 5, 5, 20, 20, Color::White());
            t.Quad(&t == &sdl ? ta : tb, 30, 15, 40, 30, {1, 0.2f, 0.2f, 0.6f});
        },
        sdl, own);
    // The unused fourth byte may differ; compare colours only.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            SDL_Color p = sdl.At(x, y), q = own.At(x, y);
            ASSERT_LE(std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}), 3)
                << "at " << x << "," << y;
        }
}

// A star as a fan of triangles from its centre, in one colour.
void Star(Target& t, Color color, float cx, float cy)
{
    std::vector<Vertex> v = {{{cx, cy}, color, {0, 0}}};
    for (int i = 0; i < 10; ++i)
    {
        float a = 6.2831853f * static_cast<float>(i) / 10;
        float r = i % 2 == 0 ? 28.0f : 11.0f;
        v.push_back({{cx + r * std::cos(a), cy + r * std::sin(a)}, color, {0, 0}});
    }
    std::vector<int> idx;
    for (int i = 1; i <= 10; ++i)
        for (int k : {0, i, i % 10 + 1})
            idx.push_back(k);
    t.renderer->DrawGeometry(0, v.data(), static_cast<int>(v.size()), idx.data(),
                             static_cast<int>(idx.size()));
}

TEST(PixelCompositor, TranslucentMeshCoversEachPixelOnce)
{
    // A see-through mesh over one colour: every pixel is the background or the colour blended once; a
    // pixel on an edge shared by two triangles drawn by both would be darker.
    Target own(true);
    own.renderer->BeginFrame(Color::Black());
    Star(own, {1, 1, 1, 0.5f}, 40.3f, 31.7f);
    // A square of four triangles around its centre, with corners on pixel centres: the shared edges run
    // through pixel centres, where only the fill rule keeps a pixel from being drawn twice.
    Color glass{1, 1, 1, 0.5f};
    Vertex sq[5] = {{{80.5f, 50.5f}, glass, {0, 0}},
                    {{72.5f, 42.5f}, glass, {0, 0}},
                    {{88.5f, 42.5f}, glass, {0, 0}},
                    {{88.5f, 58.5f}, glass, {0, 0}},
                    {{72.5f, 58.5f}, glass, {0, 0}}};
    int sqIdx[12] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
    own.renderer->DrawGeometry(0, sq, 5, sqIdx, 12);
    own.renderer->EndFrame();
    int squareCovered = 0;
    for (int y = 40; y < kHeight; ++y)
        for (int x = 70; x < kWidth; ++x)
            squareCovered += own.At(x, y).r != 0;
    EXPECT_EQ(squareCovered, 16 * 16); // the square's pixels, each once
    int covered = -squareCovered;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            SDL_Color p = own.At(x, y);
            ASSERT_TRUE(p.r == 0 || std::abs(p.r - 127) <= 1) << "at " << x << "," << y << ": " << int(p.r);
            covered += p.r != 0;
        }
    // The star's area: ten triangles of (28 × 11 × sin 36°) / 2.
    float area = 10 * 28.0f * 11.0f * std::sin(6.2831853f / 10) / 2;
    EXPECT_NEAR(static_cast<float>(covered), area, area * 0.05f);
}

TEST(PixelCompositor, TrianglesMatchSdlCoverage)
{
    struct Case
    {
        const char* what;
        Color color;
        std::optional<RectI> clip;
    };
    const Case cases[] = {
        {"opaque", {0.2f, 0.8f, 0.4f, 1}, std::nullopt},
        {"translucent", {0.9f, 0.7f, 0.1f, 0.6f}, std::nullopt},
        {"clipped", {0.2f, 0.8f, 0.4f, 1}, RectI{30, 10, 20, 40}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Target sdl(false), own(true);
        DrawBoth(
            [&](Target& t)
            {
                if (c.clip)
                    t.renderer->SetClip(&*c.clip);
                Star(t, c.color, 40.3f, 31.7f);
                t.renderer->SetClip(nullptr);
            },
            sdl, own);
        // Edges may fall a pixel apart (SDL puts corners on whole pixels): each pixel of ours is found in
        // SDL's picture at most one pixel away.
        auto near = [](SDL_Color p, SDL_Color q)
        {
            return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                             std::abs(p.a - q.a)}) <= 3;
        };
        int misplaced = 0, differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                if (near(own.At(x, y), sdl.At(x, y)))
                    continue;
                ++differing;
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = x + dx >= 0 && y + dy >= 0 && x + dx < kWidth && y + dy < kHeight &&
                                near(own.At(x, y), sdl.At(x + dx, y + dy));
                misplaced += !found;
            }
        EXPECT_EQ(misplaced, 0);
        EXPECT_LT(differing, 150); // the outline only (the star covers about 900 pixels)
    }
}

TEST(PixelCompositor, TexturedTrianglesFollowTheTexture)
{
    // A quad split into two turned triangles, textured with a picture whose left half is red and
    // right half blue: the drawn left half is red and the right half blue.
    Target own(true);
    PixelImage img;
    img.Resize(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            uint8_t* p = img.At(x, y);
            p[0] = x < 4 ? 255 : 0;
            p[2] = x < 4 ? 0 : 255;
            p[3] = 255;
        }
    TextureId tex = own.renderer->CreateTexture(img);
    own.renderer->BeginFrame(Color::Black());
    // Slightly turned, so it is not drawn as an upright copy.
    Vertex v[4] = {{{10, 10}, Color::White(), {0, 0}},
                   {{70, 12}, Color::White(), {1, 0}},
                   {{69, 52}, Color::White(), {1, 1}},
                   {{9, 50}, Color::White(), {0, 1}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    own.renderer->DrawGeometry(tex, v, 4, idx, 6);
    own.renderer->EndFrame();
    EXPECT_EQ(own.At(20, 30).r, 255);
    EXPECT_EQ(own.At(20, 30).b, 0);
    EXPECT_EQ(own.At(60, 30).r, 0);
    EXPECT_EQ(own.At(60, 30).b, 255);
    EXPECT_EQ(own.At(5, 5).r, 0); // outside
}

TEST(PixelCompositor, PreparedPicturesFollowTextureAndTintChanges)
{
    Target own(true);
    auto solid = [](uint8_t r, uint8_t g, uint8_t b)
    {
        PixelImage img;
        img.Resize(8, 8);
        for (int i = 0; i < 64; ++i)
        {
            img.rgba[static_cast<size_t>(i) * 4] = r;
            img.rgba[static_cast<size_t>(i) * 4 + 1] = g;
            img.rgba[static_cast<size_t>(i) * 4 + 2] = b;
            img.rgba[static_cast<size_t>(i) * 4 + 3] = 200; // not opaque: drawn as a picture, not a fill
        }
        return img;
    };
    auto frame = [&](TextureId tex, Color tint)
    {
        own.renderer->BeginFrame(Color::Black());
        own.Quad(tex, 0, 0, 8, 8, tint);
        own.renderer->EndFrame();
        return own.At(4, 4);
    };
    TextureId red = own.renderer->CreateTexture(solid(255, 0, 0));
    EXPECT_GT(frame(red, Color::White()).r, 150);
    // Another tint of the same picture.
    SDL_Color halfRed = frame(red, {0.5f, 1, 1, 1});
    EXPECT_NEAR(halfRed.r, 100, 2);
    // The texture replaced by one of the same size (as a text picture is when its text changes).
    own.renderer->DestroyTexture(red);
    TextureId green = own.renderer->CreateTexture(solid(0, 255, 0));
    SDL_Color c = frame(green, Color::White());
    EXPECT_EQ(c.r, 0);
    EXPECT_GT(c.g, 150);
    // A destroyed texture draws nothing.
    own.renderer->DestroyTexture(green);
    EXPECT_EQ(frame(green, Color::White()).g, 0);
}

TEST(PixelCompositor, BlendStaysWithinTwoOfTheExactMix)
{
    platform::PixelLayout layout; // RGBA in memory order
    for (int s = 0; s <= 255; s += 15)
        for (int d = 0; d <= 255; d += 15)
            for (int a = 1; a <= 254; a += 23)
            {
                uint32_t src = layout.Pack(static_cast<uint8_t>(s), static_cast<uint8_t>(255 - s),
                                           static_cast<uint8_t>(s / 2), 0);
                uint32_t dst = layout.Pack(static_cast<uint8_t>(d), static_cast<uint8_t>(d / 3),
                                           static_cast<uint8_t>(255 - d), 255);
                uint32_t out = platform::PixelCompositor::Blend(dst, src, static_cast<uint32_t>(a), layout);
                auto channel = [](uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
                for (int shift : {0, 8, 16})
                {
                    float exact = (static_cast<float>(channel(src, shift)) * static_cast<float>(a) +
                                   static_cast<float>(channel(dst, shift)) * static_cast<float>(255 - a)) /
                                  255.0f;
                    ASSERT_LE(std::fabs(static_cast<float>(channel(out, shift)) - exact), 2.0f)
                        << "s " << s << " d " << d << " a " << a << " channel " << shift;
                }
                ASSERT_EQ(channel(out, 24), 255); // covering an opaque pixel leaves it opaque
            }
}
} // namespace

namespace
{
// A scene of coloured rectangles, pictures, turned quads and fans, some under a clip, that changes a
// little from frame to frame: items move, change colour, fade, come and go, textures are replaced.
struct ChangingScene
{
    struct Item
    {
        int kind; // 0 fill, 1 picture, 2 turned quad, 3 fan, 4 framed panel, 5 two pictures in one call,
                  // 6 an opaque many-sided mesh (a country's silhouette) with a blitted quad in the same call
        float x, y, w, h;
        Color color;
        bool clipped;
        bool shown;
        int picture;
    };
    std::vector<Item> items;
    int textureGeneration = 0;
    bool secondPictureGone = false;

    ChangingScene()
    {
        platform::Random::Seed(7);
        for (int i = 0; i < 14; ++i)
            items.push_back(RandomItem());
    }
    static Item RandomItem()
    {
        using platform::Random;
        return {Random::Below(7),
                Random::Range(-10.0f, 80.0f),
                Random::Range(-10.0f, 55.0f),
                Random::Range(3.0f, 40.0f),
                Random::Range(3.0f, 30.0f),
                {Random::Value(), Random::Value(), Random::Value(),
                 Random::Below(3) == 0 ? 1.0f : Random::Value()},
                Random::Below(4) == 0,
                true,
                Random::Below(2)};
    }
    // Changes one or two items (or nothing).
    void Step()
    {
        using platform::Random;
        int changes = Random::Below(3);
        for (int c = 0; c < changes; ++c)
        {
            Item& it = items[static_cast<size_t>(Random::Below(static_cast<int>(items.size())))];
            switch (Random::Below(7))
            {
            case 0:
                it.x += Random::Range(-6.0f, 6.0f);
                break;
            case 1:
                it.color.a = Random::Value();
                break;
            case 2:
                it.color.r = Random::Value();
                break;
            case 3:
                it.shown = !it.shown;
                break;
            case 4:
                it = RandomItem();
                break;
            case 5:
                ++textureGeneration; // the pictures are made again (as a text's is when it changes)
                break;
            case 6:
                secondPictureGone = !secondPictureGone; // drawn with a destroyed texture
                break;
            }
        }
    }
};

// Draws the scene on one renderer, with its own pictures (made again when the scene says so).
struct SceneDrawer
{
    Target target;
    TextureId pictures[2] = {0, 0};
    TextureId frame = 0;
    int generation = -1;
    bool secondGone = false;

    explicit SceneDrawer(bool changedOnly) : target(true)
    {
        target.renderer->redrawChangedOnly = changedOnly;
        // Opaque rectangles of any size hide what is under them, so the scene's do.
        target.renderer->occluderMinArea = 1;
        // Opaque meshes hide what is under them in thin bands, so the small scene's do too.
        target.renderer->meshOccluderBand = 3;
        target.renderer->meshOccluderMinWidth = 2;
        // Changed rectangles are joined only when they touch, so overlapping ones are cut apart too.
        target.renderer->joinSlack = 0;
        frame = target.renderer->CreateTexture(FramePicture());
    }

    // A panel's frame: transparent corners, a dark edge, and a middle of one opaque colour.
    static PixelImage FramePicture()
    {
        PixelImage img;
        img.Resize(12, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
            {
                uint8_t* p = img.rgba.data() + (y * 12 + x) * 4;
                bool corner = (x < 2 || x > 9) && (y < 2 || y > 9);
                bool edge = x < 4 || x > 7 || y < 4 || y > 7;
                p[0] = edge ? 30 : 180;
                p[1] = edge ? 40 : 190;
                p[2] = edge ? 50 : 200;
                p[3] = corner ? 0 : (edge ? 200 : 255);
            }
        return img;
    }
    // The panel as the toolkit draws a framed image: nine quads in one call, the middle stretched.
    void Panel(float x, float y, float w, float h, Color color)
    {
        const float xs[4] = {x, x + 4, x + w - 4, x + w}, ys[4] = {y, y + 4, y + h - 4, y + h};
        const float us[4] = {0, 4.0f / 12, 8.0f / 12, 1};
        std::vector<Vertex> v;
        std::vector<int> idx;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
            {
                int base = static_cast<int>(v.size());
                v.push_back({{xs[i], ys[j]}, color, {us[i], us[j]}});
                v.push_back({{xs[i + 1], ys[j]}, color, {us[i + 1], us[j]}});
                v.push_back({{xs[i + 1], ys[j + 1]}, color, {us[i + 1], us[j + 1]}});
                v.push_back({{xs[i], ys[j + 1]}, color, {us[i], us[j + 1]}});
                for (int k : {0, 1, 2, 0, 2, 3})
                    idx.push_back(base + k);
            }
        target.renderer->DrawGeometry(frame, v.data(), static_cast<int>(v.size()), idx.data(),
                                      static_cast<int>(idx.size()));
    }

    void Draw(const ChangingScene& scene)
    {
        auto& r = *target.renderer;
        r.BeginFrame({0.1f, 0.1f, 0.15f, 1});
        if (generation != scene.textureGeneration)
        {
            for (TextureId& p : pictures)
                if (p && !(secondGone && p == pictures[1]))
                    r.DestroyTexture(p);
            uint8_t tone = static_cast<uint8_t>(40 + 30 * (scene.textureGeneration % 7));
            pictures[0] = r.CreateTexture(TestPicture(16, 12, 255, 255, 255));
            pictures[1] = r.CreateTexture(TestPicture(20, 14, tone, 200, 90));
            generation = scene.textureGeneration;
            secondGone = false;
        }
        if (scene.secondPictureGone && !secondGone)
        {
            r.DestroyTexture(pictures[1]); // its id stays in use: drawing it draws nothing
            secondGone = true;
        }
        const RectI clip{20, 10, 50, 40};
        for (const auto& it : scene.items)
        {
            if (!it.shown)
                continue;
            r.SetClip(it.clipped ? &clip : nullptr);
            TextureId tex = pictures[it.picture];
            switch (it.kind)
            {
            case 0:
                target.Quad(0, it.x, it.y, it.w, it.h, it.color);
                break;
            case 1:
                target.Quad(tex, std::round(it.x), std::round(it.y), std::round(it.w), std::round(it.h),
                            it.color);
                break;
            case 2:
            {
                Vertex v[4] = {{{it.x, it.y}, it.color, {0, 0}},
                               {{it.x + it.w, it.y + 3}, it.color, {1, 0}},
                               {{it.x + it.w - 3, it.y + it.h}, it.color, {1, 1}},
                               {{it.x - 2, it.y + it.h - 2}, it.color, {0, 1}}};
                int idx[6] = {0, 1, 2, 0, 2, 3};
                r.DrawGeometry(tex, v, 4, idx, 6);
                break;
            }
            case 3:
                Star(target, it.color, it.x + it.w / 2, it.y + it.h / 2);
                break;
            case 4:
                Panel(std::round(it.x), std::round(it.y), std::round(it.w) + 9, std::round(it.h) + 9,
                      it.color);
                break;
            case 6:
            {
                // Fourteen triangles round a centre, opaque, and a small opaque square in the same call.
                Color solid{it.color.r, it.color.g, it.color.b, 1.0f};
                float cx = it.x + it.w / 2, cy = it.y + it.h / 2;
                std::vector<Vertex> v = {{{cx, cy}, solid, {0, 0}}};
                for (int i = 0; i < 14; ++i)
                {
                    float a = 6.2831853f * static_cast<float>(i) / 14;
                    float rx = it.w / 2 + 3 * static_cast<float>(i % 3),
                          ry = it.h / 2 + 2 * static_cast<float>(i % 2);
                    v.push_back({{cx + rx * std::cos(a), cy + ry * std::sin(a)}, solid, {0, 0}});
                }
                std::vector<int> idx;
                for (int i = 1; i <= 14; ++i)
                    for (int k : {0, i, i % 14 + 1})
                        idx.push_back(k);
                int base = static_cast<int>(v.size());
                float sx = std::round(cx), sy = std::round(it.y);
                for (Vector2 p :
                     {Vector2{sx, sy}, Vector2{sx + 6, sy}, Vector2{sx + 6, sy + 5}, Vector2{sx, sy + 5}})
                    v.push_back({p, solid, {0, 0}});
                for (int k : {0, 1, 2, 0, 2, 3})
                    idx.push_back(base + k);
                r.DrawGeometry(0, v.data(), static_cast<int>(v.size()), idx.data(),
                               static_cast<int>(idx.size()));
                break;
            }
            case 5:
            {
                // Batched markers: the first stays put while the second moves, fades and turns colour.
                Color still{0.9f, 0.3f, 0.3f, 0.8f};
                float x0 = std::round(it.w), y0 = std::round(it.y), x1 = std::round(it.x);
                Vertex v[8] = {{{x0, y0}, still, {0, 0}},
                               {{x0 + 9, y0}, still, {1, 0}},
                               {{x0 + 9, y0 + 7}, still, {1, 1}},
                               {{x0, y0 + 7}, still, {0, 1}},
                               {{x1, y0 + 4}, it.color, {0, 0}},
                               {{x1 + 12, y0 + 4}, it.color, {1, 0}},
                               {{x1 + 12, y0 + 13}, it.color, {1, 1}},
                               {{x1, y0 + 13}, it.color, {0, 1}}};
                int idx[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
                r.DrawGeometry(tex, v, 8, idx, 12);
                break;
            }
            }
        }
        r.SetClip(nullptr);
        r.EndFrame();
    }
};
} // namespace

TEST(PixelCompositor, RedrawingOnlyChangesGivesTheWholeFrame)
{
    // Frame after frame, drawing again only where the frame changed leaves the same pixels as drawing
    // every frame whole, with changes under opaque rectangles and framed panels left undrawn.
    ChangingScene scene;
    SceneDrawer whole(false), changed(true);
    uint64_t redrawn = 0;
    for (int frame = 0; frame < 400; ++frame)
    {
        SCOPED_TRACE(frame);
        whole.Draw(scene);
        changed.Draw(scene);
        ASSERT_EQ(std::memcmp(whole.target.surface->pixels, changed.target.surface->pixels,
                              static_cast<size_t>(whole.target.surface->pitch) * kHeight),
                  0);
        if (frame > 0)
            redrawn += changed.target.renderer->LastRedrawnPixels();
        scene.Step();
    }
    // It did skip work: on average well under the whole target per frame.
    EXPECT_LT(redrawn, 399u * kWidth * kHeight / 2);
    EXPECT_EQ(changed.target.renderer->LastRedrawnPixels() <= static_cast<uint64_t>(kWidth * kHeight), true);
}

TEST(PixelCompositor, NewTargetOrClearColourRedrawsWhole)
{
    SceneDrawer drawer(true);
    ChangingScene scene;
    drawer.Draw(scene);
    EXPECT_EQ(drawer.target.renderer->LastRedrawnPixels(), static_cast<uint64_t>(kWidth * kHeight));
    drawer.Draw(scene);
    EXPECT_EQ(drawer.target.renderer->LastRedrawnPixels(), 0u) << "nothing changed";
    // Another clear colour changes every pixel the scene leaves uncovered.
    auto& r = *drawer.target.renderer;
    r.BeginFrame({0.5f, 0.1f, 0.1f, 1});
    r.EndFrame();
    EXPECT_EQ(r.LastRedrawnPixels(), static_cast<uint64_t>(kWidth * kHeight));
    EXPECT_EQ(drawer.target.At(0, 0).r, 127);
}

TEST(PixelCompositor, ChangesUnderAnOpaquePanelAreNotDrawnAgain)
{
    // A marker that moves each frame under a panel drawn after it: hidden, partly hidden, or under a
    // panel that is not quite opaque (or a framed panel, whose middle alone is opaque).
    struct Case
    {
        const char* what;
        float markerX;
        float panelAlpha;
        bool framed;
        bool drawnAgain;
    };
    const Case cases[] = {
        {"under an opaque fill", 20, 1.0f, false, false},
        {"under a framed panel's middle", 20, 1.0f, true, false},
        {"half out of the panel", 56, 1.0f, false, true},
        {"under a panel that lets a little through", 20, 0.95f, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SceneDrawer drawer(true), whole(false);
        for (int frame = 0; frame < 3; ++frame)
            for (SceneDrawer* d : {&drawer, &whole})
            {
                auto& r = *d->target.renderer;
                r.occluderMinArea = 64 * 64 / 4;
                r.BeginFrame({0.1f, 0.1f, 0.15f, 1});
                d->target.Quad(0, 0, 0, kWidth, kHeight, {0.3f, 0.5f, 0.2f, 1});
                d->target.Quad(0, c.markerX + static_cast<float>(frame), 20, 8, 8, {1, 0.2f, 0.2f, 1});
                Color panel{0.2f, 0.25f, 0.3f, c.panelAlpha};
                if (c.framed)
                    d->Panel(4, 4, 60, 50, panel);
                else
                    d->target.Quad(0, 4, 4, 60, 50, panel);
                r.EndFrame();
            }
        uint64_t redrawn = drawer.target.renderer->LastRedrawnPixels();
        EXPECT_EQ(redrawn > 0, c.drawnAgain) << redrawn << " pixels drawn again";
        EXPECT_EQ(std::memcmp(whole.target.surface->pixels, drawer.target.surface->pixels,
                              static_cast<size_t>(whole.target.surface->pitch) * kHeight),
                  0);
    }
}

TEST(PixelCompositor, AColourChangeBelowAnEightBitStepIsNoChange)
{
    // A slow fade: the colour moves by a fraction of a step (same pixels, nothing drawn again), then by
    // a whole step (drawn again, and the same as a whole drawing).
    SceneDrawer drawer(true), whole(false);
    const float reds[] = {0.5f, 0.5f + 0.3f / 255, 0.5f + 1.2f / 255};
    for (size_t frame = 0; frame < 3; ++frame)
        for (SceneDrawer* d : {&drawer, &whole})
        {
            auto& r = *d->target.renderer;
            r.BeginFrame({0.1f, 0.1f, 0.15f, 1});
            d->target.Quad(0, 10, 10, 30, 20, {reds[frame], 0.2f, 0.2f, 0.7f});
            r.EndFrame();
            if (d == &drawer && frame == 1)
            {
                EXPECT_EQ(r.LastRedrawnPixels(), 0u);
            }
        }
    EXPECT_GT(drawer.target.renderer->LastRedrawnPixels(), 0u);
    EXPECT_EQ(std::memcmp(whole.target.surface->pixels, drawer.target.surface->pixels,
                          static_cast<size_t>(whole.target.surface->pitch) * kHeight),
              0);
}

TEST(PixelCompositor, TranslucentFillsBlendEveryByteAsTheRendererDoes)
{
    // Every target byte under every alpha: each colour byte becomes byte × (255 − alpha) / 255 + colour ×
    // alpha / 255, truncated as the renderer's own modulation is; the alpha byte the same with the alpha,
    // or left as it was in a layout without one.
    using platform::PixelCompositor::Fill;
    for (bool hasAlpha : {true, false})
    {
        platform::PixelLayout layout;
        layout.hasAlpha = hasAlpha;
        uint32_t pixel = 0;
        platform::PixelTarget target;
        target.pixels = reinterpret_cast<uint8_t*>(&pixel);
        target.width = target.height = 1;
        target.pitch = 4;
        target.layout = layout;
        target.clip = {0, 0, 1, 1};
        const uint8_t colour[4] = {250, 97, 3, 0};
        for (uint32_t alpha = 1; alpha < 255; ++alpha)
            for (uint32_t d = 0; d < 256; ++d)
            {
                uint8_t bytes[4] = {static_cast<uint8_t>(d), static_cast<uint8_t>(255 - d),
                                    static_cast<uint8_t>(d / 2), static_cast<uint8_t>(d ^ 0x5A)};
                pixel = layout.Pack(bytes[0], bytes[1], bytes[2], bytes[3]);
                Fill(target, {0, 0, 1, 1}, {colour[0], colour[1], colour[2], static_cast<uint8_t>(alpha)});
                for (int c = 0; c < 4; ++c)
                {
                    uint32_t expected = c < 3
                                            ? bytes[c] * (255 - alpha) / 255 + colour[c] * alpha / 255
                                            : (hasAlpha ? bytes[3] * (255 - alpha) / 255 + alpha : bytes[3]);
                    ASSERT_EQ((pixel >> (8 * c)) & 0xFFu, expected)
                        << "byte " << c << " d " << d << " alpha " << alpha << " alpha layout " << hasAlpha;
                }
            }
    }
}
