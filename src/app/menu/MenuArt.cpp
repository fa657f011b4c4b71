/*
 * Draws the menus' pictures in code, as pixel sprites and as vector shapes of the world map. The
 * sprite makers share one pattern: look in SpriteLibrary by name, otherwise hand FromPixels a
 * generator lambda, then register the result, so a name stands for one set of colours. The map
 * makers load the world map, append country centres to the caller's list when asked, and add the
 * borders after the land so that they lie on top. MapPointInFrame turns such a centre into a
 * position over the picture.
 */
#include "app/menu/MenuArt.h"

#include "app/ui/Widgets.h"
#include "map/MapShapes.h"
#include "map/WorldMapView.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace app
{
using namespace platform;

namespace
{
uint8_t Byte(float v)
{
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Writes four bytes in the order r, g, b, a. The image must already be resized and x, y must lie
// inside it.
void Put(PixelImage& img, int x, int y, Color c)
{
    uint8_t* p = img.At(x, y);
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
}

Color Mix(Color a, Color b, float t)
{
    // Alpha is blended like the colour channels, and t is not clamped, so callers keep it between
    // 0 and 1.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Signed distance from a pixel centre to the rounded rectangle's edge (negative inside).
float RoundedDistance(float px, float py, float size, float radius)
{
    float half = size / 2.0f;
    // qx and qy measure how far the point lies beyond the inner box left after taking the radius
    // off each side; a negative value means within it on that axis.
    float qx = std::fabs(px - half) - (half - radius);
    float qy = std::fabs(py - half) - (half - radius);
    float ox = std::max(qx, 0.0f);
    float oy = std::max(qy, 0.0f);
    // The root covers points beyond the inner box and the min term those within it. With size 96
    // and radius 22, the corner pixel (0.5, 0.5) has qx = qy = 21.5, so the distance is about 30.4
    // - 22 = 8.4, outside; the left edge's middle gives 21.5 - 22 = -0.5, just inside.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}
} // namespace

Color DifficultyColor(int difficulty)
{
    static const Color colours[] = {Color::Hex(0x3DBE78), Color::Hex(0xF2B53A), Color::Hex(0xF07D3A),
                                    Color::Hex(0xE5484D), Color::Hex(0x9B59D0)};
    // The bound follows the table's last index, 4, and must move with it when a colour is added.
    // Other values give white.
    if (difficulty < 0 || difficulty > 4)
        return Color::White();
    return colours[difficulty];
}

SpritePtr GradientCard(const std::string& name, Color top, Color bottom, Color ring)
{
    // The name alone is the key: a later call with the same name and other colours gets the first
    // card back. The sprite's own name is compared too, so a sprite of another name is not taken
    // for this one.
    if (auto s = SpriteLibrary::Get(name); s && s->name == name)
        return s;
    constexpr int kSize = 96;
    constexpr float kRadius = 22.0f;
    constexpr float kRing = 3.0f;
    auto sprite = SpriteLibrary::FromPixels(
        name,
        [top, bottom, ring]
        {
            PixelImage img;
            img.Resize(kSize, kSize);
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                {
                    float d = RoundedDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                              static_cast<float>(kSize), kRadius);
                    // Fades the edge over one pixel: full cover at d = -0.5, none at d = 0.5.
                    float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                    Color fill = Mix(top, bottom, static_cast<float>(y) / (kSize - 1));
                    // The ring is at full strength from d = -2.5 outwards and gone at d = -3.5,
                    // which makes it about three pixels wide with a soft inner side.
                    float ringMix = std::clamp(d + kRing + 0.5f, 0.0f, 1.0f);
                    // The ring's alpha sets only how strongly it tints the fill; the next line
                    // replaces the blended alpha, so a faint ring does not make the card
                    // see-through.
                    Color c = Mix(fill, ring, ringMix * ring.a);
                    c.a = coverage * fill.a;
                    Put(img, x, y, c);
                }
            return img;
        },
        {30, 30, 30, 30});
    SpriteLibrary::Register(name, sprite);
    return sprite;
}

SpritePtr HorizontalFade(const std::string& name, Color left, Color right)
{
    if (auto s = SpriteLibrary::Get(name); s && s->name == name)
        return s;
    auto sprite = SpriteLibrary::FromPixels(name,
                                            [left, right]
                                            {
                                                PixelImage img;
                                                img.Resize(64, 4);
                                                for (int y = 0; y < 4; ++y)
                                                    for (int x = 0; x < 64; ++x)
                                                        Put(img, x, y, Mix(left, right, x / 63.0f));
                                                return img;
                                            });
    SpriteLibrary::Register(name, sprite);
    return sprite;
}

SpritePtr Glow(const std::string& name, Color centre)
{
    if (auto s = SpriteLibrary::Get(name); s && s->name == name)
        return s;
    auto sprite = SpriteLibrary::FromPixels(name,
                                            [centre]
                                            {
                                                PixelImage img;
                                                constexpr int kSize = 128;
                                                img.Resize(kSize, kSize);
                                                for (int y = 0; y < kSize; ++y)
                                                    for (int x = 0; x < kSize; ++x)
                                                    {
                                                        // Maps pixel centres to about -0.99 to 0.99, with
                                                        // the glow's centre at 0.
                                                        float dx = (x + 0.5f) / kSize * 2.0f - 1.0f;
                                                        float dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
                                                        float r = std::sqrt(dx * dx + dy * dy);
                                                        float a = std::clamp(1.0f - r, 0.0f, 1.0f);
                                                        Color c = centre;
                                                        // Squaring softens the falloff: halfway out, a = 0.5
                                                        // leaves a quarter of the centre's alpha. In the
                                                        // corners r exceeds 1 and the clamp gives 0.
                                                        c.a = centre.a * a * a;
                                                        Put(img, x, y, c);
                                                    }
                                                return img;
                                            });
    SpriteLibrary::Register(name, sprite);
    return sprite;
}

Vector2 MapPointInFrame(Vector2 ratio, Vector2 frameSize)
{
    constexpr float kMapWidth = 950.0f;
    constexpr float kMapHeight = 620.0f;
    // The smaller ratio fits the whole map, as preserveAspect does for the shapes; the constants
    // must keep the map's proportions or points drift off the picture. In a 1900 by 1240 frame the
    // scale is 2, so ratio (0.75, 0.5) lands at (475, 0).
    float scale = std::min(frameSize.x / kMapWidth, frameSize.y / kMapHeight);
    return {(ratio.x - 0.5f) * kMapWidth * scale, (ratio.y - 0.5f) * kMapHeight * scale};
}

namespace
{
// One map shape under `frame`, stretched over it (the map's y runs down).
VectorImage* MapShape(GameObject* frame, const std::string& name, const std::vector<PolygonRings>& polygons,
                      Color color, const game::WorldMapShapes& map)
{
    GameObject* o = UiObject(frame, name);
    o->GetComponent<RectTransform>()->Stretch();
    auto* image = o->AddComponent<VectorImage>();
    image->flipY = true;
    image->preserveAspect = true;
    // The picture is decoration, so it must not take pointer hits from controls around it.
    image->raycastTarget = false;
    image->color = color;
    image->SetShapes(game::FramedShapes(polygons, map.width, map.height));
    return image;
}

// Every country's outline over the map.
void MapBorders(GameObject* frame, Color border, const game::WorldMapShapes& map)
{
    GameObject* borders = UiObject(frame, "Borders");
    borders->GetComponent<RectTransform>()->Stretch();
    auto* outline = borders->AddComponent<game::MapOutline>();
    outline->raycastTarget = false;
    outline->color = border;
    // The rings are in map units, so the outline gets the map's size along with them.
    outline->source = {map.width, map.height};
    for (const auto& country : map.countries)
        for (const auto& polygon : country.polygons)
            outline->rings.insert(outline->rings.end(), polygon.begin(), polygon.end());
}

// Flattens the map's separate land shapes into one polygon list; the result may be empty.
std::vector<PolygonRings> LandOfNoCountry(const game::WorldMapShapes& map)
{
    std::vector<PolygonRings> rest;
    for (const auto& shape : map.land)
        rest.insert(rest.end(), shape.begin(), shape.end());
    return rest;
}
} // namespace

VectorImage* MakeWorldPicture(GameObject* frame, Color land, Color border, std::vector<Vector2>* centres)
{
    auto map = game::LoadWorldMap();
    // Without map data nothing is added to the frame and `centres` stays untouched, so callers
    // must handle null.
    if (!map)
        return nullptr;
    std::vector<PolygonRings> all = LandOfNoCountry(*map);
    for (const auto& country : map->countries)
    {
        all.insert(all.end(), country.polygons.begin(), country.polygons.end());
        // Centres are appended in the order of map->countries and the list is not cleared first.
        if (centres)
            centres->push_back(country.defaultCenterPointRatio);
    }
    // One white shape: the picture's colour is the tint.
    VectorImage* image = MapShape(frame, "World", all, land, *map);
    MapBorders(frame, border, *map);
    return image;
}

// Gives each country its own object, so it can be tinted separately. When `centres` starts empty,
// entry i of both lists is the same country.
std::vector<GameObject*> MakeBackdropMap(GameObject* frame, Color land, Color border,
                                         std::vector<Vector2>* centres)
{
    std::vector<GameObject*> shapes;
    auto map = game::LoadWorldMap();
    if (!map)
        return shapes;
    std::vector<PolygonRings> rest = LandOfNoCountry(*map);
    // This land is drawn first, beneath the countries, and left out of the returned list, which
    // would otherwise no longer line up with `centres`.
    if (!rest.empty())
        MapShape(frame, "Land", rest, land, *map);
    for (const auto& country : map->countries)
    {
        shapes.push_back(MapShape(frame, country.countryId, country.polygons, land, *map)->gameObject());
        if (centres)
            centres->push_back(country.defaultCenterPointRatio);
    }
    MapBorders(frame, border, *map);
    return shapes;
}

} // namespace app
