// CanvasRenderer: walks every canvas in sorting order (nested canvases that override sorting in their
// own slot), with canvas group alpha and RectMask2D clipping, to draw the UI and to hit test it.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"

#include <optional>
#include <vector>

namespace platform
{

struct CanvasItem
{
    Graphic* graphic;
    Matrix2D matrix;
    Rect rect;
    float alpha;
    std::optional<RectI> clip;
    bool hittable; // catches pointer hits (raycast target under groups that block)
    // The drop shadow this item draws (nullptr: the graphic itself).
    const Shadow* shadow = nullptr;
};

class CanvasRenderer
{
public:
    // Every drawn graphic of the loaded scenes in drawing order (topmost last).
    static const std::vector<CanvasItem>& Collect();
    // Draws one frame with the current renderer (the engine's draw stage); nothing without one.
    static void DrawFrame();
    static Color clearColor;
    // When false a frame only advances the tint fades and leaves the window as it was (screen
    // scripts skip most frames of a long wait this way).
    static bool drawingEnabled;
};

} // namespace platform
