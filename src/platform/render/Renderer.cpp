/*
 * Computes rectangle overlaps and holds the current renderer, advancing a generation counter
 * whenever that is set.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

namespace platform
{
namespace
{
Renderer* currentRenderer = nullptr;
}

RectI RectI::Intersect(const RectI& a, const RectI& b)
{
    int x0 = std::max(a.x, b.x);
    int y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w);
    int y1 = std::min(a.y + a.h, b.y + b.h);
    // Touching edges are no overlap: spans 0 to 10 and 10 to 20 give x0 = x1 = 10.
    if (x1 <= x0 || y1 <= y0)
        return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

Renderer* Renderer::Current()
{
    return currentRenderer;
}
uint64_t& GenerationCounter();

void Renderer::SetCurrent(Renderer* renderer)
{
    currentRenderer = renderer;
    // Advances even when the same renderer is set again.
    ++GenerationCounter();
}

} // namespace platform
