/*
 * Checks polygon triangulation by its properties, not by comparing exact triangles, so a different
 * but valid split still passes. Hand-written shapes, a fixture read from JSON and generated stars
 * go through one shared check: no triangle may be clockwise, and the areas must add up to the
 * outline less its holes. In each polygon the first ring is the outline and the later ones are
 * holes. Degenerate input is tested apart and must give no indices.
 */
#include "platform/render/Triangulator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

using platform::PolygonRings;
using platform::Triangulator;
using platform::Vector2;

namespace
{
// Holds only when the holes lie inside the outline and do not overlap, and needs at least one
// ring. Absolute values make the winding of a ring irrelevant. A 10 by 10 square with a 4 by 4
// hole gives 100 - 16 = 84.
double ExpectedArea(const PolygonRings& rings)
{
    double area = std::fabs(Triangulator::SignedArea(rings[0]));
    for (size_t i = 1; i < rings.size(); ++i)
        area -= std::fabs(Triangulator::SignedArea(rings[i]));
    return area;
}

// Every triangle is counter-clockwise (none flipped) and the covered area equals the polygon's.
void ExpectCovers(const PolygonRings& rings, const std::string& name)
{
    auto t = Triangulator::Triangulate(rings);
    // Stops here on a broken count, since the loop reads three indices at a time.
    ASSERT_EQ(t.indices.size() % 3, 0u) << name;
    for (size_t i = 0; i < t.indices.size(); i += 3)
    {
        auto a = t.vertices[t.indices[i]], b = t.vertices[t.indices[i + 1]], c = t.vertices[t.indices[i + 2]];
        // Twice the signed area, worked out in double to limit rounding: (0,0), (4,0), (0,3) gives
        // 12. Zero passes, so collinear slivers are allowed.
        double cross = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
        EXPECT_GE(cross, 0.0) << name << ": triangle " << i / 3 << " is flipped";
    }
    double expected = ExpectedArea(rings);
    // With no negative triangles to cancel it, an overlap shows as extra area and a gap as missing
    // area. The tolerance scales with the shape: 0.00084 for an area of 84.
    EXPECT_NEAR(Triangulator::TriangulatedArea(t), expected, expected * 1e-5) << name;
}

std::vector<Vector2> Square(float x, float y, float size)
{
    return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

// Expects "rings" as a list of rings, each a list of [x, y] pairs, outline first. A file that
// cannot be read makes the parse throw.
PolygonRings LoadFixture(const std::string& file)
{
    std::ifstream in(std::string(OUTBREAK_TEST_DIR) + "/platform/fixtures/" + file);
    auto json = nlohmann::json::parse(in);
    PolygonRings rings;
    for (auto& ring : json["rings"])
    {
        rings.emplace_back();
        for (auto& p : ring)
            rings.back().push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return rings;
}
} // namespace

TEST(TriangulatorTest, CoversSimpleConcaveAndHoledShapes)
{
    struct Case
    {
        std::string name;
        PolygonRings rings;
    };
    std::vector<Vector2> clockwiseSquare = Square(0, 0, 10);
    // Reversed, the outline runs clockwise, yet its triangles must still come out
    // counter-clockwise.
    std::reverse(clockwiseSquare.begin(), clockwiseSquare.end());
    std::vector<Case> cases = {
        {"triangle", {{{0, 0}, {4, 0}, {0, 3}}}},
        {"clockwise square", {clockwiseSquare}},
        {"L shape", {{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}}}},
        {"comb",
         {{{0, 0},
           {10, 0},
           {10, 8},
           {8, 8},
           {8, 2},
           {6, 2},
           {6, 8},
           {4, 8},
           {4, 2},
           {2, 2},
           {2, 8},
           {0, 8}}}},
        {"square with hole", {Square(0, 0, 10), Square(3, 3, 4)}},
        {"square with four holes",
         {Square(0, 0, 20), Square(2, 2, 4), Square(12, 2, 4), Square(2, 12, 4), Square(12, 12, 4)}},
        {"holes on one row", {Square(0, 0, 30), Square(2, 2, 4), Square(10, 2, 4), Square(18, 2, 4)}},
        {"repeated and collinear points",
         {{{0, 0}, {0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {10, 10}, {0, 10}, {0, 0}}}},
        {"hole touching the outline's vertex row", {Square(0, 0, 10), {{0.5f, 5}, {5, 2}, {5, 8}}}},
    };
    for (auto& c : cases)
        ExpectCovers(c.rings, c.name);
}

TEST(TriangulatorTest, CoversJaggedIslandWithLakes)
{
    auto rings = LoadFixture("jagged_island.json");
    ASSERT_GE(rings.size(), 5u);
    ExpectCovers(rings, "jagged island");
    // Without its lakes the outline alone still covers its full area.
    ExpectCovers({rings[0]}, "jagged island outline");
}

TEST(TriangulatorTest, CoversManySpikedStars)
{
    for (int k = 0; k < 40; ++k)
    {
        // From 8 points up to 281. Odd counts put two outer points side by side where the ring
        // closes.
        int points = 8 + k * 7;
        std::vector<Vector2> star;
        for (int i = 0; i < points; ++i)
        {
            double t = 2 * M_PI * i / points;
            // Outer points lie near 100, inner ones between 40 and 80, and the sine shifts both by
            // up to 15. The radius stays positive as the angle grows, so the outline never crosses
            // itself.
            double r = (i % 2 == 0 ? 100.0 : 40.0 + (k % 5) * 10) + 15 * std::sin(3.0 * t + k);
            star.push_back({float(r * std::cos(t)), float(r * std::sin(t))});
        }
        // The hole's farthest corner is about 14.1 from the centre, inside even the narrowest
        // star.
        ExpectCovers({star, Square(-10, -10, 15)}, "star " + std::to_string(k));
    }
}

TEST(TriangulatorTest, DegenerateInputGivesNoTriangles)
{
    // No rings at all; this cannot go through ExpectCovers, which reads the first ring.
    EXPECT_TRUE(Triangulator::Triangulate({}).indices.empty());
    EXPECT_TRUE(Triangulator::Triangulate({{{0, 0}, {1, 1}}}).indices.empty());
    // Three points on one line enclose no area.
    EXPECT_TRUE(Triangulator::Triangulate({{{0, 0}, {1, 1}, {2, 2}}}).indices.empty());
    EXPECT_TRUE(Triangulator::Triangulate({{{0, 0}, {NAN, 1}, {2, 2}}}).indices.empty());
}
