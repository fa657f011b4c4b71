// Triangulator: turns a polygon with holes (concave, many-holed shapes such as country borders)
// into triangles by ear clipping, after bridging every hole into the outer ring.
#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <vector>

namespace platform
{

// One polygon: rings[0] is the outline, the other rings are holes. Points need not repeat the first
// point at the end; either winding is accepted.
using PolygonRings = std::vector<std::vector<Vector2>>;

struct Triangulation
{
    std::vector<Vector2> vertices; // every kept point of the rings, outline first
    std::vector<int> indices;      // three per triangle, into vertices
};

class Triangulator
{
public:
    // Triangulates one polygon; an outline with fewer than three distinct points gives no triangles.
    static Triangulation Triangulate(const PolygonRings& rings);
    // Signed area of a ring (positive when counter-clockwise with y up).
    static float SignedArea(const std::vector<Vector2>& ring);
    // Sum of the triangles' areas.
    static double TriangulatedArea(const Triangulation& t);
};

} // namespace platform
