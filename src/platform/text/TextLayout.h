// TextLayout: places rich-text runs into lines (wrapping at spaces, at soft hyphens and after the
// hyphen of a compound, never inside a word; horizontal alignment), in pixels at one font size, and
// fits a text into a box by shrinking it down to a minimum size; counts every layout it makes.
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
    // Fitting (TextLayout::Fit): the smallest size the text may shrink to (0: pixelSize) and the
    // box's height (0: any height).
    int minPixelSize = 0;
    int maxHeight = 0;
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
    int pixelSize = 0; // the size the text was laid out at
    int boxWidth = 0;  // the width the lines were aligned in (0: the widest line's)
    // Fit's verdict: the text fits its box at a size it may take.
    bool fits = true;
};

// The soft hyphen (U+00AD): where a translation allows a word to be split; invisible unless the
// line breaks there.
inline constexpr const char* kSoftHyphen = "\xC2\xAD";

class TextLayout
{
public:
    // Lays the text out at settings.pixelSize.
    static TextLayoutResult Layout(const std::vector<RichItem>& items, const TextSettings& settings,
                                   FontRasterizer& fonts);
    // The largest size from pixelSize down to minPixelSize at which the text fits maxWidth (and
    // maxHeight when set): a text that does not wrap is tried on one line first, then wrapped at word
    // boundaries. When nothing fits, the layout at minPixelSize with `fits` false.
    static TextLayoutResult Fit(const std::vector<RichItem>& items, const TextSettings& settings,
                                FontRasterizer& fonts);
    // Whether a layout lies within a box of this size: no line wider than the width, and the lines'
    // height (the last line counted by its em size, not its leading) within the height (0: any).
    static bool FitsBox(const TextLayoutResult& layout, int maxWidth, int maxHeight);
    // Layouts made so far (the steady-frame check expects none in a frame where no text changed).
    static uint64_t LayoutCount();
};

} // namespace platform
