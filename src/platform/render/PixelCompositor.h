// PixelCompositor: fills, picture copies and triangles drawn straight into 32-bit pixel memory (the software
// renderer's target), alpha-blended.
#pragma once

#include "platform/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace platform
{

// Where each 8-bit channel sits in a 32-bit pixel (bit shifts, multiples of 8). alphaShift is the
// fourth byte; hasAlpha says whether the target keeps alpha there.
struct PixelLayout
{
    int redShift = 0;
    int greenShift = 8;
    int blueShift = 16;
    int alphaShift = 24;
    bool hasAlpha = true;

    constexpr bool operator==(const PixelLayout&) const = default;
    uint32_t Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) const
    {
        return (uint32_t(r) << redShift) | (uint32_t(g) << greenShift) | (uint32_t(b) << blueShift) |
               (uint32_t(a) << alphaShift);
    }
};

// 32-bit pixel memory to draw into, with the rectangle drawing is restricted to.
struct PixelTarget
{
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0; // bytes per row
    PixelLayout layout;
    RectI clip; // already within the target

    uint32_t* Row(int y) const
    {
        return reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * pitch);
    }
};

// A colour to multiply a picture by (or to fill with), 0–255 per channel.
struct Tint
{
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr bool operator==(const Tint&) const = default;
    constexpr bool IsWhite() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// A picture in a target's pixel layout, with the runs of each row that are not fully transparent, so
// copies skip the empty parts (most of a text picture).
struct PreparedPicture
{
    int width = 0;
    int height = 0;
    PixelLayout layout;
    std::vector<uint32_t> pixels;
    // Runs of row y: spans[rowSpans[y]] .. spans[rowSpans[y + 1]], as pairs (first x, past-last x).
    std::vector<uint32_t> rowSpans;
    std::vector<uint16_t> spans;
    // Every visible pixel is white: a tinted copy is the tint's colour under the picture's alpha.
    bool whiteMask = false;
};

namespace PixelCompositor
{
// Converts RGBA pixels into the layout and finds the runs of visible pixels.
PreparedPicture Prepare(const PixelImage& image, const PixelLayout& layout);

// The src part of a picture resized to width × height: the nearest pixel, or smoothed between the four
// nearest (each channel on its own, edges repeated). src must lie within the picture.
PreparedPicture Resize(const PreparedPicture& picture, const RectI& src, int width, int height, bool smooth);

// Fills a rectangle with a colour: written as is when opaque, blended otherwise.
void Fill(const PixelTarget& target, const RectI& rect, Tint color);

// Copies the src part of a picture onto dst, multiplied by the tint and blended; a dst of another size
// than src samples the nearest pixel. False when src is not within the picture (nothing is drawn).
bool Copy(const PixelTarget& target, const PreparedPicture& picture, const RectI& src, const RectI& dst,
          Tint tint);

// One triangle in one colour, or textured (nearest pixel, multiplied by the colour) when picture is not
// null. Pixels whose centres lie inside are drawn, edges shared by two triangles of a mesh are drawn
// by exactly one of them.
void Triangle(const PixelTarget& target, const Vector2 positions[3], const Vector2 uvs[3],
              const PreparedPicture* picture, Tint color);

// Blends one source pixel (colour in the target's layout, its alpha separately) over a target pixel.
uint32_t Blend(uint32_t dst, uint32_t src, uint32_t alpha, const PixelLayout& layout);
} // namespace PixelCompositor

} // namespace platform
