// Letterbox: where the reference canvas lies in a window of any size and shape: scaled to fit both
// sides, centred, with bars on the two sides the window has to spare. Drawing, pointer hits and the
// clip of the bars all come from this one placement.
#pragma once

#include "platform/Math.h"
#include "platform/render/Renderer.h"

namespace platform
{

struct Letterbox
{
    float scale = 1.0f; // window pixels per reference unit
    // The canvas's rectangle in window pixels (x right, y down).
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // The placement of a reference canvas of referenceWidth × referenceHeight units in a window of
    // windowWidth × windowHeight pixels (sizes below one pixel count as one).
    static Letterbox Of(int windowWidth, int windowHeight, float referenceWidth, float referenceHeight);

    // The canvas's rectangle in whole pixels (each edge rounded to the nearest pixel).
    RectI Pixels() const;
    // Whether the canvas fills the whole window (no bars).
    bool FillsWindow(int windowWidth, int windowHeight) const;
    // A window pixel as a point of the reference canvas (origin at its lower-left corner, y up, in
    // reference units), and back.
    Vector2 ToReference(Vector2 windowPixel) const;
    Vector2 ToWindow(Vector2 referencePoint) const;
};

} // namespace platform
