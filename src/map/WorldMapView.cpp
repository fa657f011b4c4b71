/*
 * Builds the world map as stacked sibling elements and draws its border lines. BuildWorldMap
 * creates the land, then the countries, then the borders, and that order puts the lines on top.
 * The layers stretch over the same frame and are fitted by the same map size, so lines and shapes
 * coincide only while both get map.width and map.height. On each draw, MapOutline turns its rings
 * into quads in buffers it keeps, and submits them as one triangle list.
 */
#include "map/WorldMapView.h"

#include "map/CountrySvg.h"
#include "platform/SceneManager.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace game
{

// Points are fitted and moved to window space first and widened there, so the line width is in
// window pixels. Nothing is drawn without rings, with a source size that is not positive, or with
// a fully transparent colour.
void MapOutline::Draw(platform::DrawContext& ctx)
{
    if (rings.empty() || source.x <= 0 || source.y <= 0)
        return;
    platform::Color c = FinalColor(ctx);
    if (c.a <= 0)
        return;
    platform::Rect r = ctx.rect;
    // The smaller factor fits both axes, and the spare room is split evenly: a 950 × 620 source in
    // a 1900 × 1300 rectangle gives s = 2, ox = r.x and oy = r.y + 30.
    float s = std::min(r.width / source.x, r.height / source.y);
    float ox = r.x + (r.width - source.x * s) / 2;
    float oy = r.y + (r.height - source.y * s) / 2;
    // Window pixels per local unit, for the line width.
    float pixelScale = std::sqrt(ctx.matrix.a * ctx.matrix.a + ctx.matrix.b * ctx.matrix.b);
    float half = std::max(1.0f, width * pixelScale) / 2;

    vertices.clear();
    indices.clear();
    // Ring y runs down, so it is mirrored within the source height: with a height of 620, y = 0
    // lands at oy + 620 · s and y = 620 at oy.
    auto toWindow = [&](platform::Vector2 p) {
        return ctx.matrix.Apply({ox + p.x * s, oy + (source.y - p.y) * s});
    };
    for (const auto& ring : rings)
    {
        if (ring.size() < 2)
            continue;
        // Starting at the last point makes the first edge the one that closes the ring.
        platform::Vector2 prev = toWindow(ring.back());
        for (const auto& point : ring)
        {
            platform::Vector2 next = toWindow(point);
            platform::Vector2 d = next - prev;
            float len = d.Length();
            // Repeated points, such as a ring ending on its first point, give an edge without
            // direction; dividing by its length would spoil the vertices.
            if (len > 0)
            {
                // A quad along the edge, lengthened by half the width at each end to close the joints.
                platform::Vector2 u = d * (half / len);
                // The normal is as long as u, half the line width, so the quad spans the full
                // width across the edge.
                platform::Vector2 n{-u.y, u.x};
                platform::Vector2 a = prev - u, b = next + u;
                // Must be read before the four pushes: the second quad gets base 4 and the indices
                // 4, 5, 6, 4, 6, 7.
                int base = static_cast<int>(vertices.size());
                vertices.push_back({a + n, c, {0, 0}});
                vertices.push_back({b + n, c, {0, 0}});
                vertices.push_back({b - n, c, {0, 0}});
                vertices.push_back({a - n, c, {0, 0}});
                for (int k : {0, 1, 2, 0, 2, 3})
                    indices.push_back(base + k);
            }
            prev = next;
        }
    }
    if (!indices.empty())
        ctx.list.Triangles(0, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
}

namespace
{
void StretchOver(platform::GameObject& object)
{
    auto* rt = object.GetComponent<platform::RectTransform>();
    if (!rt)
        rt = object.AddComponent<platform::RectTransform>();
    rt->Stretch();
}

platform::VectorImage* AddShapes(platform::GameObject& object,
                                 const std::vector<platform::PolygonRings>& polygons,
                                 const WorldMapShapes& map, platform::Color color)
{
    auto* image = object.AddComponent<platform::VectorImage>();
    image->flipY = true; // the map's y runs down
    image->preserveAspect = true;
    image->raycastTarget = false;
    image->color = color;
    image->SetShapes(FramedShapes(polygons, map.width, map.height));
    return image;
}
} // namespace

// Does not look for earlier layers, so a second call on the same frame adds a second map.
int BuildWorldMap(platform::GameObject* frame, const WorldMapShapes& map, const WorldMapStyle& style)
{
    if (!frame)
        return 0;
    if (!map.land.empty())
        platform::SceneManager::Instantiate(
            [&](platform::GameObject& land)
            {
                StretchOver(land);
                // All land shares one colour, so its shapes are merged into a single image.
                std::vector<platform::PolygonRings> polygons;
                for (const auto& shape : map.land)
                    polygons.insert(polygons.end(), shape.begin(), shape.end());
                AddShapes(land, polygons, map, style.land);
            },
            frame, "Land");

    int made = 0;
    platform::GameObject* countries = platform::SceneManager::Instantiate(
        [](platform::GameObject& o) { StretchOver(o); }, frame, "Countries");
    for (const auto& country : map.countries)
    {
        platform::SceneManager::Instantiate(
            [&](platform::GameObject& o)
            {
                StretchOver(o);
                auto* image = AddShapes(o, country.polygons, map, style.untinted);
                auto* svg = o.AddComponent<CountrySvg>();
                svg->countryId = country.countryId;
                svg->swgImage = image;
                svg->defaultCenterPointRatio = country.defaultCenterPointRatio;
            },
            countries, country.countryId);
        ++made;
    }

    platform::SceneManager::Instantiate(
        [&](platform::GameObject& o)
        {
            StretchOver(o);
            auto* outline = o.AddComponent<MapOutline>();
            outline->raycastTarget = false;
            outline->color = style.border;
            outline->width = style.borderWidth;
            // Replaces the default size, or the borders would be scaled differently from the
            // shapes.
            outline->source = {map.width, map.height};
            for (const auto& country : map.countries)
                for (const auto& polygon : country.polygons)
                    outline->rings.insert(outline->rings.end(), polygon.begin(), polygon.end());
            for (const auto& shape : map.land)
                for (const auto& polygon : shape)
                    outline->rings.insert(outline->rings.end(), polygon.begin(), polygon.end());
        },
        frame, "Borders");
    return made;
}

} // namespace game
