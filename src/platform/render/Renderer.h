// Renderer: the drawing interface behind which the SDL and headless renderers sit, with its counters.
#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform
{

// A rectangle in screen pixels (x right, y down).
struct RectI
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr bool operator==(const RectI&) const = default;
    constexpr bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    // The overlap of two rectangles (empty when they do not meet).
    static RectI Intersect(const RectI& a, const RectI& b);
};

// One vertex of drawn geometry: screen position in pixels, colour, texture coordinate in [0, 1].
struct Vertex
{
    Vector2 position;
    Color color;
    Vector2 uv;
};

using TextureId = uint32_t; // 0: no texture

// Pixels in RGBA order, 8 bits each, rows top to bottom.
struct PixelImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    void Resize(int w, int h)
    {
        width = w;
        height = h;
        rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    }
    uint8_t* At(int x, int y)
    {
        return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
    }
};

// What the renderer did, for the steady-frame checks.
struct RenderStats
{
    uint64_t texturesCreated = 0;
    uint64_t texturesDestroyed = 0;
    uint64_t geometryCalls = 0;
    uint64_t triangles = 0;
    uint64_t frames = 0;
};

class Renderer
{
public:
    virtual ~Renderer() = default;

    // Size of the drawing surface in pixels.
    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;

    // A texture from RGBA pixels; 0 on failure.
    virtual TextureId CreateTexture(const PixelImage& image) = 0;
    // A texture from an image file (PNG, simple SVG); 0 when it cannot be read.
    virtual TextureId LoadTexture(const std::filesystem::path& file) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    // Size of a texture in pixels; false for an unknown texture.
    virtual bool TextureSize(TextureId texture, int& width, int& height) const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Restricts drawing to a rectangle; nullptr draws everywhere.
    virtual void SetClip(const RectI* clip) = 0;
    // Triangles (three indices each) over the vertices, textured when texture is not 0.
    virtual void DrawGeometry(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount) = 0;
    virtual void EndFrame() = 0;
    // The last finished frame's pixels; false when the renderer keeps none.
    virtual bool ReadPixels(PixelImage& out) = 0;

    const RenderStats& Stats() const { return stats; }

    // The renderer the widgets draw with (none until the application sets one).
    static Renderer* Current();
    static void SetCurrent(Renderer* renderer);

protected:
    RenderStats stats;
};

} // namespace platform
