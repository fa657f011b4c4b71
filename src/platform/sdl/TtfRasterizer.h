// TtfRasterizer: the font rasteriser on SDL2_ttf, with fonts opened once per name and pixel size.
#pragma once

#include "platform/text/FontRasterizer.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <tuple>
#include <utility>

namespace platform
{

class TtfRasterizer : public FontRasterizer
{
public:
    // Fonts are read from fontFolder/<name>.ttf.
    explicit TtfRasterizer(std::filesystem::path fontFolder);
    ~TtfRasterizer() override;
    TtfRasterizer(const TtfRasterizer&) = delete;
    TtfRasterizer& operator=(const TtfRasterizer&) = delete;

    FontMetrics Metrics(const std::string& font, int pixelSize) override;
    int MeasureWidth(const std::string& font, int pixelSize, std::string_view utf8) override;
    bool Rasterize(const std::string& font, int pixelSize, std::string_view utf8, PixelImage& out) override;

private:
    TTF_Font* Open(const std::string& font, int pixelSize);
    std::filesystem::path folder;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::map<std::tuple<std::string, int, std::string>, int> widths;
    bool ownsTtf = false;
};

} // namespace platform
