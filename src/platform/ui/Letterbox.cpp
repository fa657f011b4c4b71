/*
 * Fits a reference canvas into a window at one uniform scale and converts points between the two
 * spaces. Of computes the placement that the other methods read. FillsWindow compares the rounded
 * rectangle from Pixels, so bars that round away to nothing do not count.
 */
#include "platform/ui/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform
{

Letterbox Letterbox::Of(int windowWidth, int windowHeight, float referenceWidth, float referenceHeight)
{
    const float w = static_cast<float>(std::max(1, windowWidth));
    const float h = static_cast<float>(std::max(1, windowHeight));
    Letterbox box;
    // The tighter side sets the scale: a 1920×1080 canvas in a 1920×1200 window gets min(1, 1.11)
    // = 1, leaving y = 60 above and below.
    box.scale = std::min(w / referenceWidth, h / referenceHeight);
    box.width = referenceWidth * box.scale;
    box.height = referenceHeight * box.scale;
    // The side that fits is the window's own (no rounding drift leaves a sliver of bar).
    if (box.width > w || w / referenceWidth <= h / referenceHeight)
        box.width = w;
    if (box.height > h || h / referenceHeight <= w / referenceWidth)
        box.height = h;
    box.x = (w - box.width) / 2;
    box.y = (h - box.height) / 2;
    return box;
}

RectI Letterbox::Pixels() const
{
    const int left = static_cast<int>(std::lround(x));
    const int top = static_cast<int>(std::lround(y));
    const int right = static_cast<int>(std::lround(x + width));
    const int bottom = static_cast<int>(std::lround(y + height));
    return {left, top, right - left, bottom - top};
}

bool Letterbox::FillsWindow(int windowWidth, int windowHeight) const
{
    return Pixels() == RectI{0, 0, std::max(1, windowWidth), std::max(1, windowHeight)};
}

Vector2 Letterbox::ToReference(Vector2 windowPixel) const
{
    // y + height is the canvas's bottom edge in the window, where reference y is 0, so subtracting
    // from it flips the axis.
    return {(windowPixel.x - x) / scale, (y + height - windowPixel.y) / scale};
}

Vector2 Letterbox::ToWindow(Vector2 referencePoint) const
{
    return {x + referencePoint.x * scale, y + height - referencePoint.y * scale};
}

} // namespace platform
