/*
 * Holds one process-wide rasteriser in Slot, which Current hands out and SetCurrent replaces, with
 * a fixed-width one as the default. The fixed one derives its sizes from the pixel size alone and
 * ignores the font name. Its widths rest on Utf8Length, so a multi-byte letter takes one cell.
 */
#include "platform/text/FontRasterizer.h"

#include <algorithm>
#include <cmath>

namespace platform
{
namespace
{
std::unique_ptr<FontRasterizer>& Slot()
{
    static std::unique_ptr<FontRasterizer> r = std::make_unique<FixedFontRasterizer>();
    return r;
}
} // namespace

FontRasterizer& FontRasterizer::Current()
{
    return *Slot();
}
void FontRasterizer::SetCurrent(std::unique_ptr<FontRasterizer> rasterizer)
{
    // Null brings the fixed-width default back, so Current still has an object to return. The old
    // rasteriser is destroyed here, which ends references taken from Current earlier.
    Slot() = rasterizer ? std::move(rasterizer) : std::make_unique<FixedFontRasterizer>();
}

size_t Utf8Length(std::string_view s)
{
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

size_t Utf8Prefix(std::string_view s, size_t codePoints)
{
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
        {
            // For "aéb" and 2 the third lead byte is at index 3, so 3 is returned and the two-byte
            // é stays whole.
            if (seen == codePoints)
                return i;
            ++seen;
        }
    }
    return s.size();
}

int FixedFontRasterizer::CharWidth(int pixelSize)
{
    return std::max(1, static_cast<int>(std::lround(pixelSize * 0.55)));
}

FontMetrics FixedFontRasterizer::Metrics(const std::string&, int pixelSize)
{
    int ascent = static_cast<int>(std::lround(pixelSize * 1.0));
    int descent = static_cast<int>(std::lround(pixelSize * 0.3));
    return {ascent, descent, ascent + descent};
}

int FixedFontRasterizer::MeasureWidth(const std::string&, int pixelSize, std::string_view utf8)
{
    return static_cast<int>(Utf8Length(utf8)) * CharWidth(pixelSize);
}

bool FixedFontRasterizer::Rasterize(const std::string& font, int pixelSize, std::string_view utf8,
                                    PixelImage& out)
{
    int w = MeasureWidth(font, pixelSize, utf8);
    auto m = Metrics(font, pixelSize);
    if (w <= 0 || m.lineHeight <= 0)
        return false;
    out.Resize(w, m.lineHeight);
    int cw = CharWidth(pixelSize);
    size_t index = 0;
    for (size_t i = 0; i < utf8.size(); ++i)
    {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80)
            continue;
        bool blank = utf8[i] == ' ';
        int x0 = static_cast<int>(index) * cw;
        ++index;
        if (blank)
            continue;
        // At size 20 a cell is 11 wide and 26 tall: rows 5 to 19 and columns 1 to 9 are filled,
        // leaving a gap between neighbours.
        for (int y = m.lineHeight / 5; y < m.ascent; ++y)
            for (int x = x0 + 1; x < x0 + cw - 1; ++x)
            {
                uint8_t* p = out.At(x, y);
                p[0] = p[1] = p[2] = p[3] = 255;
            }
    }
    return true;
}

} // namespace platform
