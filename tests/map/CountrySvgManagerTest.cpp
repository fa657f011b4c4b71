// The world map's country shapes: registration, bulk and single tints, unknown ids, the centre
// point formula and the centre of "LSO" on the shipped map as the map view draws it.
#include "support/HeadlessFixture.h"

#include "map/CountrySvg.h"
#include "map/CountrySvgManager.h"
#include "map/MapTestComponents.h"
#include "map/WorldMapView.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

using namespace platform;
using namespace game;

namespace
{

// Builds a canvas with a map frame, fills it with square test shapes or the shipped world map, and
// checks how the manager registers shapes by id, tints them and turns a centre ratio into window
// pixels. MakeMap sets the canvas and frame that AddShape and the later objects are parented to,
// so it has to run first. Shapes are looked up through the manager's id map, while expected
// centres are worked out separately from a 950 × 620 picture fitted into the frame.
class CountrySvgManagerTest : public testing_support::HeadlessFixture
{
protected:
    void TearDown() override
    {
        // The screen size is static state that outlives a test. The resizing tests leave 1280 ×
        // 720 or 1000 × 1000 behind, and the expected numbers elsewhere assume 1920 × 1080.
        Screen::SetSize(1920, 1080);
        HeadlessFixture::TearDown();
    }

    // A canvas with the map frame inset by (left, bottom, right, top) and one square shape per id.
    CountrySvgManager* MakeMap(const std::vector<std::string>& ids, float left = 0, float bottom = 0,
                               float right = 0, float top = 0)
    {
        LoadScene("Map");
        canvas = SceneManager::CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        frame = SceneManager::Instantiate(
            [&](GameObject& f)
            {
                // The insets are set before the manager is added, so they are in place whenever it
                // reads its offsets.
                f.AddComponent<RectTransform>()->Stretch(left, bottom, right, top);
                f.AddComponent<CountrySvgManager>();
            },
            canvas, "Frame");
        // The shapes get centre ratios 0.1, 0.2, 0.3 and so on across the map, at half its height.
        // The offsets test relies on the first id having x = 0.1.
        for (size_t i = 0; i < ids.size(); ++i)
            AddShape(ids[i], {0.1f * static_cast<float>(i + 1), 0.5f});
        return frame->GetComponent<CountrySvgManager>();
    }

    // Adds a 10 × 10 white square stretched over the frame. The id and ratio are set inside the
    // callback, so the shape already carries them when Instantiate returns. Needs the frame from
    // MakeMap.
    GameObject* AddShape(const std::string& id, Vector2 ratio)
    {
        return SceneManager::Instantiate(
            [&](GameObject& o)
            {
                o.AddComponent<RectTransform>()->Stretch();
                auto* image = o.AddComponent<VectorImage>();
                image->SetShapes({{{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, Color::White()}});
                auto* svg = o.AddComponent<CountrySvg>();
                svg->countryId = id;
                svg->defaultCenterPointRatio = ratio;
            },
            frame, id);
    }

    // Dereferences the looked-up shape directly, so the id must be registered; Shape gives null
    // for an id that is not in the map.
    static Color ColorOf(CountrySvgManager* m, const std::string& id) { return m->Shape(id)->color; }

    GameObject* canvas = nullptr;
    GameObject* frame = nullptr;
};

TEST_F(CountrySvgManagerTest, BulkTintColoursEveryListedShapeAndReportsAnUnknownIdOnce)
{
    auto* manager = MakeMap({"AAA", "BBB", "CCC"});
    ASSERT_EQ(manager->countryImagePair.size(), 3u);
    // Capturing starts after the map is built, so the count below covers the bulk call alone.
    LogCapture log;
    manager->SetColorCountries(
        {{"AAA", Color::Hex(0xFF0000)}, {"ZZZ", Color::Hex(0x00FF00)}, {"CCC", Color::Hex(0x0000FF)}});
    EXPECT_EQ(ColorOf(manager, "AAA"), Color::Hex(0xFF0000));
    EXPECT_EQ(ColorOf(manager, "BBB"), Color::White()) << "not listed: unchanged";
    // CCC comes after the unknown ZZZ in the list, so this shows that an unknown id does not end
    // the pass.
    EXPECT_EQ(ColorOf(manager, "CCC"), Color::Hex(0x0000FF));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Lines()[0].text, "There is no country with such a code.ZZZ");
}

TEST_F(CountrySvgManagerTest, UnknownIdsGiveWhiteAndMinusOneAndEachIsLogged)
{
    auto* manager = MakeMap({"AAA"});
    LogCapture log;
    // Despite its name the call also applies the given tint, as the next check on the shape's own
    // colour shows.
    EXPECT_EQ(manager->GetColorCountry("AAA", Color::Hex(0x123456)), Color::Hex(0x123456));
    EXPECT_EQ(ColorOf(manager, "AAA"), Color::Hex(0x123456));
    EXPECT_EQ(manager->GetColorCountry("QQQ", Color::Hex(0x123456)), Color::White());
    EXPECT_EQ(manager->GetCenterPoint("QQQ"), (Vector2{-1, -1}));
    manager->SetColorCountry("QQQ", Color::Black());
    // One error for each of the three calls with QQQ: the tint that returns a colour, the centre
    // point and the plain tint. The AAA call adds none.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(CountrySvgManagerTest, ASecondShapeOfAnIdIsAConfigurationErrorAndTheFirstStays)
{
    auto* manager = MakeMap({"AAA"});
    VectorImage* first = manager->Shape("AAA");
    LogCapture log;
    AddShape("AAA", {0.9f, 0.9f});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AAA"));
    EXPECT_EQ(manager->Shape("AAA"), first);
    EXPECT_EQ(manager->countryImagePair.size(), 1u);
    // A destroyed shape leaves the map.
    DestroyImmediate(first->gameObject());
    // The rejected second AAA shape is still in the scene, but it does not move up to take the
    // freed id.
    EXPECT_EQ(manager->Shape("AAA"), nullptr);
}

TEST_F(CountrySvgManagerTest, TheCentreFormulaFitsTheMapIntoTheFrame)
{
    // The picture size and its aspect ratio belong together: 950 / 620 = 1.532258.
    const Vector2 px{950, 620};
    const float ratio = 1.532258f;
    struct Case
    {
        Vector2 ratio;
        float w, h;
        MapFrameOffsets offsets;
        Vector2 expected;
    };
    // 1080 / 620 × 950 is about 1654.8, which leaves 132.6 free on each side of a 1920 wide
    // screen.
    const float n = 1080.0f / 620.0f * 950.0f; // the map fills the height of a 16:9 screen
    // 1000 / 950 × 620 is about 652.6, which leaves 173.7 free above and below.
    const float m = 1000.0f / 950.0f * 620.0f; // and the width of a 1000 × 1000 one
    // The offsets are written in the order top, bottom, right, left, with top and right negative.
    // In the last case the frame is 1920 − 100 − 200 = 1620 wide and 1080 − 50 − 30 = 1000 high,
    // so its middle is (910, 550).
    const Case cases[] = {
        {{0.5f, 0.5f}, 1920, 1080, {}, {960, 540}},
        {{0, 0}, 1920, 1080, {}, {960 - n / 2, 0}},
        {{1, 1}, 1920, 1080, {}, {960 + n / 2, 1080}},
        {{0, 0}, 1000, 1000, {}, {0, 500 - m / 2}},
        {{0.25f, 1}, 1000, 1000, {}, {250, 500 + m / 2}},
        // A frame inset by 100 left, 50 bottom, 200 right (offset −200), 30 top (offset −30).
        {{0.5f, 0.5f}, 1920, 1080, {-30, 50, -200, 100}, {100 + 1620 / 2.0f, 50 + 1000 / 2.0f}},
    };
    for (const auto& c : cases)
    {
        Vector2 p = CountrySvgManager::CenterPoint(c.ratio, c.w, c.h, c.offsets, px, ratio);
        EXPECT_NEAR(p.x, c.expected.x, 0.05f) << c.ratio.x << "," << c.ratio.y << " on " << c.w << "x" << c.h;
        EXPECT_NEAR(p.y, c.expected.y, 0.05f) << c.ratio.x << "," << c.ratio.y << " on " << c.w << "x" << c.h;
    }
    // Ties n to a literal, so that a slip in the expression used for the expected values would
    // show.
    EXPECT_NEAR(960 - n / 2, 132.6f, 0.05f);
}

TEST_F(CountrySvgManagerTest, TheManagerTakesItsFrameOffsetsAndFollowsTheWindowSize)
{
    // The helper takes left, bottom, right, top as positive insets; the manager reports right and
    // top as negative offsets.
    auto* manager = MakeMap({"AAA"}, 100, 50, 200, 30);
    EXPECT_EQ(manager->leftOffset, 100);
    EXPECT_EQ(manager->bottomOffset, 50);
    EXPECT_EQ(manager->rightOffset, -200);
    EXPECT_EQ(manager->topOffset, -30);
    Vector2 at1080 = manager->GetCenterPoint("AAA");
    const float n = 1000.0f / 620.0f * 950.0f; // a frame of 1620 × 1000 is wider than the map
    // The frame's middle is at 100 + 810 = 910, the 1532.3 wide map begins at 143.9, and a tenth
    // of its width further gives about 297.1.
    EXPECT_NEAR(at1080.x, 100 + 810 - n / 2 + n * 0.1f, 0.05f);
    EXPECT_NEAR(at1080.y, 50 + 500, 0.05f);
    Screen::SetSize(1280, 720);
    Vector2 at720 = manager->GetCenterPoint("AAA");
    // 720 / 1080 is 2 / 3, and the whole result shrinks by it, insets included: 297.1 becomes
    // about 198.1. The manager therefore has to read the screen size anew on each call, as no
    // frame is stepped in between.
    EXPECT_NEAR(at720.x, at1080.x * 2 / 3, 0.05f);
    EXPECT_NEAR(at720.y, at1080.y * 2 / 3, 0.05f);
}

// Where a window pixel falls on the map picture (950 × 620, y down) of a shape built by the view.
Vector2 MapPixelAt(VectorImage* shape, Vector2 windowPixel)
{
    // Undoes the drawing: the window pixel, counted from the top, goes to the shape's local space,
    // then the centring bars and the scale are taken out.
    auto* rt = shape->gameObject()->GetComponent<RectTransform>();
    Rect r = rt->rect();
    Vector2 local = rt->WindowToLocal(windowPixel);
    // The smaller of the two scales keeps the whole picture inside the rect; the axis with room to
    // spare gets equal bars, added as ox and oy below.
    float s = std::min(r.width / 950.0f, r.height / 620.0f);
    float ox = r.x + (r.width - 950.0f * s) / 2;
    float oy = r.y + (r.height - 620.0f * s) / 2;
    // Local y grows upwards and picture y downwards, so y is subtracted from the picture height.
    return {(local.x - ox) / s, 620.0f - (local.y - oy) / s};
}

// Even-odd test: each ring edge to the right of the point flips the result. A point in a hole
// crosses the inner and the outer ring, flips twice and counts as outside.
bool Inside(const std::vector<PolygonRings>& polygons, Vector2 p)
{
    // An edge is tested only if its ends lie on different sides of p.y, so horizontal edges are
    // skipped and the division below never has a zero height.
    bool in = false;
    for (const auto& polygon : polygons)
        for (const auto& ring : polygon)
            for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
                if ((ring[i].y > p.y) != (ring[j].y > p.y) &&
                    p.x < (ring[j].x - ring[i].x) * (p.y - ring[i].y) / (ring[j].y - ring[i].y) + ring[i].x)
                    in = !in;
    return in;
}

TEST_F(CountrySvgManagerTest, TheCentreOfLesothoLiesInsideLesothoAsTheMapDrawsIt)
{
    auto map = LoadWorldMap();
    ASSERT_TRUE(map);
    const WorldMapCountryShape* lso = map->Find("LSO");
    const WorldMapCountryShape* zaf = map->Find("ZAF");
    ASSERT_TRUE(lso && zaf);
    // Two 16:9 sizes that differ only in scale, and a square one where the canvas gets bars.
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{1000, 1000}})
    {
        Screen::SetSize(w, h);
        // No test shapes are made, so the count below consists of the countries BuildWorldMap
        // adds.
        auto* manager = MakeMap({}, 40, 220, 520, 128);
        EXPECT_EQ(BuildWorldMap(frame, *map), static_cast<int>(map->countries.size()));
        EXPECT_EQ(manager->countryImagePair.size(), map->countries.size());
        Step();
        Vector2 centre = manager->GetCenterPoint("LSO");
        // Computed by the formula in the canvas's pixels, then moved past the bars (1000×1000 has them
        // above and below), in window pixels from the bottom-left corner.
        float scale = Canvas::ScaleFactor();
        // The insets are in canvas units; multiplying by the scale factor turns them into pixels,
        // again in the order top, bottom, right, left.
        MapFrameOffsets offsets{-128 * scale, 220 * scale, -520 * scale, 40 * scale};
        const Letterbox box = Canvas::Placement();
        Vector2 expected = CountrySvgManager::CenterPoint(lso->defaultCenterPointRatio, box.width, box.height,
                                                          offsets, {950, 620}, 1.532258f);
        expected = {expected.x + box.x, expected.y + box.y};
        EXPECT_NEAR(centre.x, expected.x, 0.01f);
        EXPECT_NEAR(centre.y, expected.y, 0.01f);
        // The same pixel, found on the drawn shape, is inside Lesotho (and so not inside South Africa).
        Vector2 pixel{centre.x, static_cast<float>(h) - centre.y};
        Vector2 onMap = MapPixelAt(manager->Shape("LSO"), pixel);
        EXPECT_TRUE(Inside(lso->polygons, onMap)) << w << "x" << h << ": " << onMap.x << "," << onMap.y;
        // Lesotho is enclosed by South Africa, so this holds only because Inside treats an inner
        // ring as a hole.
        EXPECT_FALSE(Inside(zaf->polygons, onMap)) << w << "x" << h;

        // The development component puts its element on that pixel.
        GameObject* marker = SceneManager::Instantiate(
            [](GameObject& o)
            {
                // No country is set on the marker, so the component's own defaults must lead it to
                // the LSO centre.
                o.AddComponent<RectTransform>()->sizeDelta = {10, 10};
                o.AddComponent<CountryCenterPointTest>();
            },
            canvas, "Marker");
        Step();
        Vector2 at = marker->GetComponent<RectTransform>()->WindowCenter();
        EXPECT_NEAR(at.x, pixel.x, 0.05f);
        EXPECT_NEAR(at.y, pixel.y, 0.05f);
    }
}

TEST_F(CountrySvgManagerTest, TheMovementTestTintsEveryShapeARandomRed)
{
    auto* manager = MakeMap({"AAA", "BBB", "CCC"});
    GameObject* o = SceneManager::CreateObject("Movement");
    // The manager is not handed to the component, which has to find it by itself.
    auto* movement = o->AddComponent<MovementTest>();
    Step();
    movement->TintRandomRed();
    for (const auto& [id, image] : manager->countryImagePair)
    {
        Color c = image->color;
        EXPECT_TRUE(c.r >= 0 && c.r <= 1 && c.g == 0 && c.b == 0 && c.a == 1) << id;
    }
    // Different shades show that a value is drawn per shape instead of one for the whole map.
    EXPECT_NE(ColorOf(manager, "AAA"), ColorOf(manager, "BBB"));
    Step(30);
    EXPECT_GT(o->localPosition.x, -5.0f);
    EXPECT_LE(o->localPosition.x, 5.0f);
}

} // namespace
