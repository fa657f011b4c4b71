/*
 * Turns chart layers into triangle meshes and draws them. Setters only store data and mark it
 * dirty; Draw rebuilds when that flag is set or the rectangle differs from the one last built for.
 * Rebuild makes one mesh per layer in element space, through BuildArea or BuildLine, and both map
 * points with ToLocal. Every frame then applies just the matrix and colour to the stored
 * positions.
 */
#include "ui/LineChart.h"

#include <algorithm>
#include <cmath>

namespace KelmGames::UI
{
using platform::Color;
using platform::Rect;
using platform::Vector2;

namespace
{
void AddQuad(std::vector<Vector2>& positions, std::vector<int>& indices, Vector2 a, Vector2 b, Vector2 c,
             Vector2 d)
{
    // Indices are relative to the whole mesh, so the base is taken before the corners are added.
    // The corners must run around the outline, since the two triangles share the diagonal from a
    // to c.
    int base = static_cast<int>(positions.size());
    positions.insert(positions.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A segment as a quad of the width, from a to b.
void AddSegment(std::vector<Vector2>& positions, std::vector<int>& indices, Vector2 a, Vector2 b, float width)
{
    Vector2 d{b.x - a.x, b.y - a.y};
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Near-zero segments have no usable direction, and the division by length below would blow up.
    if (length < 1e-4f)
        return;
    // Scales the perpendicular to half the width: from (0,0) to (10,0) with width 4, h is 0.2 and
    // n is (0,2).
    float h = width / 2 / length;
    Vector2 n{-d.y * h, d.x * h};
    AddQuad(positions, indices, {a.x + n.x, a.y + n.y}, {a.x - n.x, a.y - n.y}, {b.x - n.x, b.y - n.y},
            {b.x + n.x, b.y + n.y});
}
} // namespace

void LineChart::SetRange(float xMin, float xMax, float yMin, float yMax)
{
    if (xMin == x0 && xMax == x1 && yMin == y0 && yMax == y1)
        return;
    x0 = xMin;
    // An empty or reversed range is widened to 1, so the divisions in ToLocal never meet a zero
    // span: 5 to 5 becomes 5 to 6.
    x1 = xMax > xMin ? xMax : xMin + 1;
    y0 = yMin;
    y1 = yMax > yMin ? yMax : yMin + 1;
    dirty = true;
}

void LineChart::SetLayers(std::vector<Layer> layers)
{
    layerList = std::move(layers);
    dirty = true;
}

Vector2 LineChart::ToLocal(Vector2 chart) const
{
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    return {r.x + (chart.x - x0) / (x1 - x0) * r.width, r.y + (chart.y - y0) / (y1 - y0) * r.height};
}

float LineChart::ChartXOfLocal(float localX) const
{
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    // An element without width has no inverse mapping, so the left end of the range is returned.
    if (r.width <= 0)
        return x0;
    return x0 + (localX - r.x) / r.width * (x1 - x0);
}

size_t LineChart::TriangleCount() const
{
    size_t n = 0;
    for (const auto& m : meshes)
        n += m.indices.size() / 3;
    return n;
}

void LineChart::BuildArea(const Layer& layer, Mesh& mesh) const
{
    // Zero may lie outside the range: for 10 to 20 the area rests on 10, the bottom edge, and for
    // -5 to -1 it hangs from -1, the top edge.
    const float baseline = ToLocal({x0, std::clamp(0.0f, y0, y1)}).y;
    for (size_t i = 1; i < layer.points.size(); ++i)
    {
        Vector2 a = ToLocal(layer.points[i - 1]);
        Vector2 b = ToLocal(layer.points[i]);
        float da = a.y - baseline;
        float db = b.y - baseline;
        if ((da > 0 && db < 0) || (da < 0 && db > 0))
        {
            // Crossing the baseline: two triangles meeting on it.
            float t = da / (da - db);
            // t is the share of the way at which the edge meets the baseline: da = 6 and db = -3
            // give 6 / 9, two thirds. A single quad would cross over itself here.
            Vector2 m{a.x + (b.x - a.x) * t, baseline};
            int base = static_cast<int>(mesh.positions.size());
            mesh.positions.insert(mesh.positions.end(), {{a.x, baseline}, a, m, b, {b.x, baseline}});
            mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base + 4});
            continue;
        }
        AddQuad(mesh.positions, mesh.indices, {a.x, baseline}, a, b, {b.x, baseline});
    }
}

void LineChart::BuildLine(const Layer& layer, Mesh& mesh) const
{
    std::vector<Vector2> local;
    local.reserve(layer.points.size());
    for (const auto& p : layer.points)
        local.push_back(ToLocal(p));
    const float w = layer.width;
    if (!layer.dashed)
    {
        for (size_t i = 1; i < local.size(); ++i)
            AddSegment(mesh.positions, mesh.indices, local[i - 1], local[i], w);
        // Square joints close the gaps between segments that turn.
        for (size_t i = 1; i + 1 < local.size(); ++i)
        {
            Vector2 p = local[i];
            float h = w / 2;
            AddQuad(mesh.positions, mesh.indices, {p.x - h, p.y - h}, {p.x - h, p.y + h}, {p.x + h, p.y + h},
                    {p.x + h, p.y - h});
        }
        return;
    }
    // Dashes along the whole polyline: `dash` drawn, `gap` left out.
    const float period = std::max(layer.dash + layer.gap, 1.0f);
    float phase = 0; // distance walked within the current period
    for (size_t i = 1; i < local.size(); ++i)
    {
        Vector2 a = local[i - 1];
        Vector2 b = local[i];
        float length = std::hypot(b.x - a.x, b.y - a.y);
        float walked = 0;
        while (walked < length)
        {
            // The phase carries over from one segment to the next, so dashes run on around
            // corners. With dash 14 and gap 9, a segment of 20 draws 14 and skips 6; the next
            // skips 3 more before drawing. The minimum period of 1 keeps the step above zero even
            // when dash and gap are both 0.
            bool drawing = phase < layer.dash;
            float left = drawing ? layer.dash - phase : period - phase;
            float step = std::min(left, length - walked);
            if (drawing)
            {
                float t0 = walked / length;
                float t1 = (walked + step) / length;
                AddSegment(mesh.positions, mesh.indices, {a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0},
                           {a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1}, w);
            }
            walked += step;
            phase = std::fmod(phase + step, period);
        }
    }
}

void LineChart::Rebuild(const Rect& rect)
{
    meshes.clear();
    meshes.reserve(layerList.size());
    for (const auto& layer : layerList)
    {
        Mesh mesh;
        mesh.color = layer.color;
        if (layer.kind == Layer::Kind::Area)
            BuildArea(layer, mesh);
        else
            BuildLine(layer, mesh);
        // Empty meshes are kept too, so meshes stay in step with the layers, and later layers are
        // drawn after earlier ones.
        meshes.push_back(std::move(mesh));
    }
    builtFor = rect;
    dirty = false;
}

void LineChart::Draw(platform::DrawContext& ctx)
{
    const Rect& r = ctx.rect;
    if (dirty || r.x != builtFor.x || r.y != builtFor.y || r.width != builtFor.width ||
        r.height != builtFor.height)
        Rebuild(r);
    // The element's tint and alpha are applied at draw time, so fading the chart needs no rebuild.
    const Color f = FinalColor(ctx.alpha);
    for (const auto& mesh : meshes)
    {
        Color c{mesh.color.r * f.r, mesh.color.g * f.g, mesh.color.b * f.b, mesh.color.a * f.a};
        if (c.a <= 0 || mesh.indices.empty())
            continue;
        // One buffer serves each mesh in turn; clearing it keeps its capacity, which spares
        // allocations from frame to frame.
        scratch.clear();
        scratch.reserve(mesh.positions.size());
        for (const auto& p : mesh.positions)
            scratch.push_back({ctx.matrix.Apply(p), c, {0, 0}});
        ctx.list.Triangles(0, scratch.data(), static_cast<int>(scratch.size()), mesh.indices.data(),
                           static_cast<int>(mesh.indices.size()));
    }
}

} // namespace KelmGames::UI
