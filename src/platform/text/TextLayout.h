// TextLayout: places rich-text runs into lines (wrapping at spaces, breaking words that are wider
// than the box, horizontal alignment), in pixels at one font size; counts every layout it makes.
#pragma once

#include "platform/text/FontRasterizer.h"
#include "platform/text/RichText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform
{

struct TextSettings
{
    std::string font = "NotoSans-Regular";
    std::string boldFont = "NotoSans-Bold";
    int pixelSize = 32;
    int maxWidth = 0;        // 0: no wrapping
    float horizontal = 0.0f; // 0 left, 0.5 centre, 1 right
    float lineSpacing = 1.0f;
    bool wrap = true;
};

struct TextLayoutResult
{
    struct Run
    {
        std::string text;
        std::string font;
        std::optional<Color> color;
        int x = 0;
        int y = 0; // top of the line box
        int width = 0;
    };
    struct Icon
    {
        std::string sprite;
        std::optional<Color> color;
        int x = 0;
        int y = 0; // top of the icon
        int size = 0;
    };
    std::vector<Run> runs;
    std::vector<Icon> icons;
    int width = 0;  // widest line
    int height = 0; // all lines
    int lineCount = 0;
    int lineHeight = 0;
};

class TextLayout
{
public:
    static TextLayoutResult Layout(const std::vector<RichItem>& items, const TextSettings& settings,
                                   FontRasterizer& fonts);
    // Layouts made so far (the steady-frame check expects none in a frame where no text changed).
    static uint64_t LayoutCount();
};

} // namespace platform
