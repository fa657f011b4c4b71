/*
 * Checks how drawing hidden behind later drawing is worked out on whole pixels. InteriorOf turns a
 * quad's float edges into the pixels it is certain to cover; given such rectangles as occluders
 * with their command numbers, AddUncovered lists the visible parts of a rectangle and Covered
 * tells whether it can be dropped. The first test compares the latter two with a plain per-pixel
 * model, the second uses fixed edges.
 */
#include "platform/render/Occlusion.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <vector>

using platform::RectI;
namespace Occlusion = platform::Occlusion;

TEST(Occlusion, UncoveredPartsAreExactlyWhatNoLaterOccluderHides)
{
    // Random rectangles against random occluders, pixel by pixel on a small grid: every pixel of the
    // rectangle is in exactly one part when no occluder of a later command holds it, in none otherwise.
    platform::Random::Seed(11);
    auto randomRect = []
    {
        int x = platform::Random::Range(-4, 30), y = platform::Random::Range(-4, 30);
        return RectI{x, y, platform::Random::Range(0, 20), platform::Random::Range(0, 20)};
    };
    for (int round = 0; round < 300; ++round)
    {
        SCOPED_TRACE(round);
        RectI r = randomRect();
        // Occluders draw from a wider range of commands, so some come before, some at and some
        // after this one. Only a strictly later command hides anything.
        size_t command = static_cast<size_t>(platform::Random::Range(0, 6));
        std::vector<Occlusion::Occluder> occluders;
        for (int i = 0, n = platform::Random::Range(0, 5); i < n; ++i)
            occluders.push_back({static_cast<size_t>(platform::Random::Range(0, 8)), randomRect()});
        std::vector<RectI> parts;
        Occlusion::AddUncovered(r, command, occluders, parts);
        // The grid holds every possible rectangle: they start at -4 or later and end by 30 + 20 =
        // 50.
        for (int y = -4; y < 52; ++y)
            for (int x = -4; x < 52; ++x)
            {
                bool hidden = false;
                for (const auto& o : occluders)
                    hidden = hidden || (o.command > command && o.rect.Contains(x, y));
                // Counting the parts catches overlaps (2) as well as gaps (0).
                int in = 0;
                for (const RectI& p : parts)
                    in += p.Contains(x, y) ? 1 : 0;
                ASSERT_EQ(in, r.Contains(x, y) && !hidden ? 1 : 0) << "pixel " << x << "," << y;
            }
        // Covered asks for one occluder that holds the whole rectangle. Two that each hide half
        // leave no uncovered parts, yet Covered is false.
        bool whole = false;
        for (const auto& o : occluders)
            whole = whole || (o.command > command && r.x >= o.rect.x && r.y >= o.rect.y &&
                              r.x + r.w <= o.rect.x + o.rect.w && r.y + r.h <= o.rect.y + o.rect.h);
        EXPECT_EQ(Occlusion::Covered(r, command, occluders), whole);
    }
}

TEST(Occlusion, InteriorIsThePixelsAQuadSurelyCovers)
{
    struct Case
    {
        float x0, y0, x1, y1;
        std::optional<RectI> interior;
    };
    // Edges round inward and then give up one more pixel: 10.5 to 20.5 becomes 12 up to 19, a
    // width of 7. From 10 to 12 nothing remains.
    const Case cases[] = {
        {10, 10, 20, 30, RectI{11, 11, 8, 18}},
        {10.5f, 10.5f, 20.5f, 30.5f, RectI{12, 12, 7, 17}},
        {-5.5f, -3, 4, 4, RectI{-4, -2, 7, 5}},
        {10, 10, 12, 12, std::nullopt}, // too thin to be sure of any pixel
        {0, 0, NAN, 10, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Occlusion::InteriorOf(c.x0, c.y0, c.x1, c.y1), c.interior) << c.x0 << "," << c.y0;
}
