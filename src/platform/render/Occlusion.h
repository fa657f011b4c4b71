// Occlusion: what an opaque rectangle drawn later in a frame hides of the drawing before it, so a change
// under an open panel is neither drawn again nor presented.
#pragma once

#include "platform/render/Renderer.h"

#include <array>
#include <optional>
#include <vector>

namespace platform::Occlusion
{

// An opaque rectangle that the command at `command` (its index in the frame) draws.
struct Occluder
{
    size_t command = 0;
    RectI rect;
};

// The pixels an axis-aligned quad from (x0, y0) to (x1, y1) surely covers whole, however its edges are
// rounded: its rectangle a pixel in from each edge; none when that is empty.
std::optional<RectI> InteriorOf(float x0, float y0, float x1, float y1);

// The parts of r outside cut (a part of r): the bands above and below it, and the parts beside it; some
// may be empty.
std::array<RectI, 4> PartsOutside(const RectI& r, const RectI& cut);

// Appends to out the parts of r that no occluder of a command after `command` hides (r itself when none
// does; nothing when they hide all of it).
void AddUncovered(const RectI& r, size_t command, const std::vector<Occluder>& occluders,
                  std::vector<RectI>& out);

// Whether one occluder of a command after `command` hides all of r.
bool Covered(const RectI& r, size_t command, const std::vector<Occluder>& occluders);

} // namespace platform::Occlusion
