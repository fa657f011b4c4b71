// Sprite: a picture (an image file, or pixels made in code) with its nine-slice border, loaded into
// the current renderer on first use; SpriteLibrary finds sprites by name.
#pragma once

#include "platform/render/Renderer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform
{

struct SpriteBorder
{
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

class Sprite
{
public:
    std::string name;
    std::filesystem::path file;            // loaded through the renderer when set
    std::function<PixelImage()> generator; // else made from these pixels
    SpriteBorder border;                   // pixels kept unstretched by sliced images

    // The texture in the current renderer (loaded the first time, again after a renderer change);
    // 0 when it cannot be made.
    TextureId Texture();
    // Size in pixels (loads the texture when needed); (0, 0) when it cannot be made.
    Vector2 Size();

private:
    TextureId texture = 0;
    uint64_t generation = 0;
    int width = 0;
    int height = 0;
};

using SpritePtr = std::shared_ptr<Sprite>;

class SpriteLibrary
{
public:
    // A registered sprite; else assets/ui/<name>.png or .svg; else one of the built-in shapes:
    // "UI/White", "UI/Rounded" (nine-slice, radius 12), "UI/RoundedSmall" (radius 6), "UI/Circle",
    // "UI/RoundedOutline" (a 2 px ring, radius 12). Null when nothing matches.
    static SpritePtr Get(const std::string& name);
    static void Register(const std::string& name, SpritePtr sprite);
    // A sprite made from pixels.
    static SpritePtr FromPixels(std::string name, std::function<PixelImage()> generator,
                                SpriteBorder border = {});
    // A sprite of an image file (PNG or simple SVG), made once per file and kept by the library.
    static SpritePtr FromFile(const std::filesystem::path& file);
    static void Clear();
};

// Increments whenever the current renderer changes, so cached textures know they are stale.
uint64_t RendererGeneration();

} // namespace platform
