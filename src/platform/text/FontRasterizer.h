// FontRasterizer: measures and draws runs of text in a font at a pixel size (SDL2_ttf on the desktop,
// fixed-width boxes when headless).
#pragma once

#include "platform/render/Renderer.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform
{

struct FontMetrics
{
    int ascent = 0;
    int descent = 0; // positive, below the baseline
    int lineHeight = 0;
};

class FontRasterizer
{
public:
    virtual ~FontRasterizer() = default;
    // Font names are file stems under assets/fonts ("NotoSans-Regular", "NotoSans-Bold").
    virtual FontMetrics Metrics(const std::string& font, int pixelSize) = 0;
    virtual int MeasureWidth(const std::string& font, int pixelSize, std::string_view utf8) = 0;
    // White glyphs with coverage in alpha, lineHeight pixels tall; false when nothing can be drawn.
    virtual bool Rasterize(const std::string& font, int pixelSize, std::string_view utf8,
                           PixelImage& out) = 0;

    // The rasteriser texts use; a FixedFontRasterizer until the application sets another.
    static FontRasterizer& Current();
    static void SetCurrent(std::unique_ptr<FontRasterizer> rasterizer);
};

// Every code point is 0.55 em wide and drawn as a box: predictable metrics for tests and headless runs.
class FixedFontRasterizer : public FontRasterizer
{
public:
    FontMetrics Metrics(const std::string& font, int pixelSize) override;
    int MeasureWidth(const std::string& font, int pixelSize, std::string_view utf8) override;
    bool Rasterize(const std::string& font, int pixelSize, std::string_view utf8, PixelImage& out) override;
    static int CharWidth(int pixelSize);
};

// Number of UTF-8 code points; the byte length of the first n code points.
size_t Utf8Length(std::string_view s);
size_t Utf8Prefix(std::string_view s, size_t codePoints);

} // namespace platform
