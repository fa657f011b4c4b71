/*
 * Measures and draws text with SDL_ttf. Metrics, MeasureWidth and Rasterize get their font from
 * Open, which keeps fonts open until destruction. Without a font, the two measuring methods fall
 * back to fixed-width figures, while Rasterize returns false.
 */
#include "platform/sdl/TtfRasterizer.h"

#include "platform/Log.h"

#include <cstring>

namespace platform
{

TtfRasterizer::TtfRasterizer(std::filesystem::path fontFolder) : folder(std::move(fontFolder))
{
    // ownsTtf is set only when this object started SDL_ttf, so the destructor leaves a library
    // started elsewhere running.
    if (!TTF_WasInit())
    {
        if (TTF_Init() != 0)
            Log::Error("SDL_ttf could not start: {}", TTF_GetError());
        else
            ownsTtf = true;
    }
}

TtfRasterizer::~TtfRasterizer()
{
    // Fonts must be closed before TTF_Quit; null entries are failed opens.
    for (auto& [key, font] : fonts)
        if (font)
            TTF_CloseFont(font);
    if (ownsTtf)
        TTF_Quit();
}

TTF_Font* TtfRasterizer::Open(const std::string& font, int pixelSize)
{
    auto key = std::make_pair(font, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end())
        return it->second;
    auto file = folder / (font + ".ttf");
    TTF_Font* f = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!f)
        Log::Error("font {} could not be opened: {}", file.string(), TTF_GetError());
    else
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A null is stored too, so a missing font is tried and logged once per size.
    fonts[key] = f;
    return f;
}

FontMetrics TtfRasterizer::Metrics(const std::string& font, int pixelSize)
{
    TTF_Font* f = Open(font, pixelSize);
    if (!f)
        return FixedFontRasterizer().Metrics(font, pixelSize);
    // SDL_ttf gives the descent as a negative number: -5 becomes 5.
    return {TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontHeight(f)};
}

int TtfRasterizer::MeasureWidth(const std::string& font, int pixelSize, std::string_view utf8)
{
    if (utf8.empty())
        return 0;
    auto key = std::make_tuple(font, pixelSize, std::string(utf8));
    if (auto it = widths.find(key); it != widths.end())
        return it->second;
    TTF_Font* f = Open(font, pixelSize);
    int w = 0, h = 0;
    // The key's string is null-terminated, which a string_view need not be.
    if (!f || TTF_SizeUTF8(f, std::get<2>(key).c_str(), &w, &h) != 0)
        w = FixedFontRasterizer().MeasureWidth(font, pixelSize, utf8);
    // Clearing before the insert bounds the cache and keeps the newest width.
    if (widths.size() > 20000)
        widths.clear();
    widths[key] = w;
    return w;
}

bool TtfRasterizer::Rasterize(const std::string& font, int pixelSize, std::string_view utf8, PixelImage& out)
{
    TTF_Font* f = Open(font, pixelSize);
    if (!f || utf8.empty())
        return false;
    std::string text(utf8);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s)
        return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba)
        return false;
    out.Resize(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied singly because the surface's pitch may exceed width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                    static_cast<uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace platform
