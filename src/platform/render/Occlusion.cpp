/*
 * Works out which parts of a rectangle stay visible under opaque areas drawn by later commands.
 * InteriorOf turns float edges into a whole-pixel rectangle that lies strictly within them,
 * AddUncovered cuts the occluders out piece by piece, and Covered is a quick test against single
 * occluders.
 */
#include "platform/render/Occlusion.h"

#include <algorithm>
#include <cmath>

namespace platform::Occlusion
{

// Expects `cut` to lie within r. The first two strips take the full width and the other two only
// the height of the cut, so none overlap; a side that the cut touches gives an empty strip.
std::array<RectI, 4> PartsOutside(const RectI& r, const RectI& cut)
{
    return {{{r.x, r.y, r.w, cut.y - r.y},
             {r.x, cut.y + cut.h, r.w, r.y + r.h - cut.y - cut.h},
             {r.x, cut.y, cut.x - r.x, cut.h},
             {cut.x + cut.w, cut.y, r.x + r.w - cut.x - cut.w, cut.h}}};
}

std::optional<RectI> InteriorOf(float x0, float y0, float x1, float y1)
{
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)))
        return std::nullopt;
    // Clamping keeps the conversion to int in range. Edges 10.2 and 20.7 become 12 and 19, a width
    // of 7.
    auto in = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -1.0e7f, 1.0e7f))) + 1; };
    auto out = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1.0e7f, 1.0e7f))) - 1; };
    int ix0 = in(x0), iy0 = in(y0), ix1 = out(x1), iy1 = out(y1);
    if (ix1 <= ix0 || iy1 <= iy0)
        return std::nullopt;
    return RectI{ix0, iy0, ix1 - ix0, iy1 - iy0};
}

namespace
{
bool Inside(const RectI& r, const RectI& o)
{
    return r.x >= o.x && r.y >= o.y && r.x + r.w <= o.x + o.w && r.y + r.h <= o.y + o.h;
}

// r minus the occluders from the i-th on that belong to commands after `command`.
void Subtract(const RectI& r, size_t i, size_t command, const std::vector<Occluder>& occluders,
              std::vector<RectI>& out)
{
    for (; i < occluders.size(); ++i)
    {
        const Occluder& o = occluders[i];
        if (o.command <= command)
            continue;
        RectI cut = RectI::Intersect(r, o.rect);
        if (cut.w <= 0 || cut.h <= 0)
            continue;
        // The pieces lie outside occluder i and the earlier ones did not cut r, so each piece
        // continues from i + 1.
        for (const RectI& p : PartsOutside(r, cut))
            if (p.w > 0 && p.h > 0)
                Subtract(p, i + 1, command, occluders, out);
        return;
    }
    out.push_back(r);
}
} // namespace

void AddUncovered(const RectI& r, size_t command, const std::vector<Occluder>& occluders,
                  std::vector<RectI>& out)
{
    if (r.w <= 0 || r.h <= 0)
        return;
    Subtract(r, 0, command, occluders, out);
}

// False does not prove that something shows: two occluders that each hide one half give false
// here, while AddUncovered adds nothing.
bool Covered(const RectI& r, size_t command, const std::vector<Occluder>& occluders)
{
    for (const Occluder& o : occluders)
        if (o.command > command && Inside(r, o.rect))
            return true;
    return false;
}

} // namespace platform::Occlusion
