/*
 * Keeps pictures as sprites whose texture is made on first use and made again once the renderer
 * generation has moved on. The library holds one registry of registered sprites, file sprites and
 * shapes already built, so Get returns the same object for a name it has found before. The
 * built-in shapes are drawn here pixel by pixel in generators, which run when a texture is needed
 * and not when the sprite is looked up.
 */
#include "platform/render/Sprite.h"

#include "platform/Log.h"
#include "platform/Resources.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform
{
namespace
{
std::map<std::string, SpritePtr>& Registry()
{
    static std::map<std::string, SpritePtr> r;
    return r;
}

// A white rounded rectangle with a smooth edge; ring > 0 keeps only an outline that wide.
PixelImage RoundedRect(int size, float radius, float ring)
{
    PixelImage img;
    img.Resize(size, size);
    float half = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            float px = std::fabs(static_cast<float>(x) + 0.5f - half);
            float py = std::fabs(static_cast<float>(y) + 0.5f - half);
            float qx = std::max(px - (half - radius), 0.0f);
            float qy = std::max(py - (half - radius), 0.0f);
            // Signed distance from the pixel centre to the shape's edge, negative inside. For size
            // 48 and radius 12 the pixel at x 0, y 24 has px 23.5, so qx is 11.5, outside is -0.5
            // and alpha is full.
            float outside = std::sqrt(qx * qx + qy * qy) - radius +
                            std::min(std::max(px - (half - radius), py - (half - radius)), 0.0f);
            float a = std::clamp(0.5f - outside, 0.0f, 1.0f);
            // With ring 2, pixels at outside -0.5 and -1.5 stay opaque and one at -2.5 drops to 0.
            if (ring > 0)
                a = std::min(a, std::clamp(outside + ring + 0.5f, 0.0f, 1.0f));
            uint8_t* p = img.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
        }
    return img;
}
} // namespace

uint64_t& GenerationCounter()
{
    // Starts at 1 while a new sprite's generation is 0, so the first Texture call with a renderer
    // goes on to load.
    static uint64_t g = 1;
    return g;
}

uint64_t RendererGeneration()
{
    return GenerationCounter();
}

TextureId Sprite::Texture()
{
    Renderer* r = Renderer::Current();
    // The cached state stays untouched, so a later call with a renderer can still load.
    if (!r)
        return 0;
    if (generation == RendererGeneration() && texture != 0)
        return texture;
    if (generation == RendererGeneration() && texture == 0 && width < 0)
        return 0; // failed before with this renderer
    generation = RendererGeneration();
    texture = 0;
    if (!file.empty())
        texture = r->LoadTexture(file);
    else if (generator)
        texture = r->CreateTexture(generator());
    if (texture == 0 || !r->TextureSize(texture, width, height))
    {
        Log::Warning("sprite \"{}\" could not be loaded", name);
        texture = 0;
        // A negative width marks the failure: later calls in this generation return 0 at once
        // instead of loading and warning again.
        width = -1;
        height = -1;
    }
    return texture;
}

Vector2 Sprite::Size()
{
    Texture();
    if (width <= 0 || height <= 0)
        return {0, 0};
    return {static_cast<float>(width), static_cast<float>(height)};
}

SpritePtr SpriteLibrary::FromPixels(std::string name, std::function<PixelImage()> generator,
                                    SpriteBorder border)
{
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->generator = std::move(generator);
    s->border = border;
    return s;
}

SpritePtr SpriteLibrary::FromFile(const std::filesystem::path& file)
{
    auto& reg = Registry();
    // The prefix keeps file sprites apart from plain names in the shared registry.
    std::string key = "file:" + file.string();
    if (auto it = reg.find(key); it != reg.end())
        return it->second;
    auto s = std::make_shared<Sprite>();
    s->name = file.filename().string();
    s->file = file;
    reg[key] = s;
    return s;
}

void SpriteLibrary::Register(const std::string& name, SpritePtr sprite)
{
    // Replaces an earlier entry. Get looks here first, so a registered sprite also takes the place
    // of a built-in shape or file of that name.
    Registry()[name] = std::move(sprite);
}

SpritePtr SpriteLibrary::Get(const std::string& name)
{
    auto& reg = Registry();
    if (auto it = reg.find(name); it != reg.end())
        return it->second;
    SpritePtr made;
    if (name == "UI/White")
        made = FromPixels(name,
                          []
                          {
                              PixelImage img;
                              img.Resize(4, 4);
                              std::fill(img.rgba.begin(), img.rgba.end(), uint8_t{255});
                              return img;
                          },
                          {1, 1, 1, 1});
    else if (name == "UI/Rounded")
        made = FromPixels(name, [] { return RoundedRect(48, 12, 0); }, {16, 16, 16, 16});
    else if (name == "UI/RoundedSmall")
        made = FromPixels(name, [] { return RoundedRect(24, 6, 0); }, {8, 8, 8, 8});
    else if (name == "UI/RoundedOutline")
        made = FromPixels(name, [] { return RoundedRect(48, 12, 2); }, {16, 16, 16, 16});
    else if (name == "UI/Circle")
        made = FromPixels(name, [] { return RoundedRect(64, 32, 0); });
    else
    {
        for (const char* ext : {".png", ".svg"})
        {
            auto file = Resources::AssetRoot() / "ui" / (name + ext);
            std::error_code ec;
            if (std::filesystem::exists(file, ec))
            {
                made = std::make_shared<Sprite>();
                made->name = name;
                made->file = file;
                break;
            }
        }
    }
    // A miss is not stored, so the files are checked again at the next call.
    if (made)
        reg[name] = made;
    return made;
}

void SpriteLibrary::Clear()
{
    // Sprites still held elsewhere live on through their shared pointers.
    Registry().clear();
}

} // namespace platform
