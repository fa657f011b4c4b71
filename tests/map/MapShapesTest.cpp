// The map's shape files: the world map and the silhouettes read, a missing or broken one is named
// in one error and shows nothing, and a silhouette view fits its picture.
#include "support/HeadlessFixture.h"

#include "map/CountrySilhouetteView.h"
#include "map/MapShapes.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ui/RectTransform.h"

using namespace platform;
using namespace game;

namespace
{

// Feeds shape data to the loaders and to the silhouette view, and checks the two outcomes: shapes
// that can be drawn, or an error in the log and nothing usable. The first two tests read data
// through the program's own loading path, while the last hands short JSON texts straight to the
// parsers. The fixture adds nothing to its base, and each test opens its own log capture, so what
// it finds there was logged after that point.
class MapShapesTest : public testing_support::HeadlessFixture
{
};

TEST_F(MapShapesTest, TheShippedWorldMapHasEveryCountryWithTrianglesInsideThePicture)
{
    LogCapture log(false);
    auto map = LoadWorldMap();
    // An assertion that ends the test, because the lines below read through map.
    ASSERT_TRUE(map);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(map->width, 950.0f);
    EXPECT_EQ(map->height, 620.0f);
    EXPECT_GT(map->countries.size(), 150u);
    for (const auto& c : map->countries)
    {
        // The centre is a ratio of the picture, so 0 and 1 are its edges and both are allowed.
        EXPECT_GE(c.defaultCenterPointRatio.x, 0.0f) << c.countryId;
        EXPECT_LE(c.defaultCenterPointRatio.x, 1.0f) << c.countryId;
        EXPECT_GE(c.defaultCenterPointRatio.y, 0.0f) << c.countryId;
        EXPECT_LE(c.defaultCenterPointRatio.y, 1.0f) << c.countryId;
        // Every polygon triangulates, so no country is missing from the drawn map.
        for (const auto& polygon : c.polygons)
            EXPECT_FALSE(Triangulator::Triangulate(polygon).indices.empty()) << c.countryId;
    }
}

TEST_F(MapShapesTest, ASilhouetteViewShowsTheCountryAndAMissingOneIsNamedWithoutAPicture)
{
    LoadScene("Silhouettes");
    GameObject* o = SceneManager::Instantiate(
        [](GameObject& g)
        {
            g.AddComponent<RectTransform>()->sizeDelta = {400, 200};
            // The id is set while the object is being built and no ShowCountry call follows, so
            // the view has to load LSO by itself.
            g.AddComponent<CountrySilhouetteView>()->countryId = "LSO";
        });
    auto* view = o->GetComponent<CountrySilhouetteView>();
    // The builder added no VectorImage, so the one found here was put there by the view.
    auto* image = o->GetComponent<VectorImage>();
    ASSERT_TRUE(image);
    EXPECT_GT(image->TriangleCount(), 2u);
    // The longer side is 512 whichever way the country lies, so the larger of the two is checked.
    EXPECT_EQ(std::max(view->PictureSize().x, view->PictureSize().y), 512.0f);
    EXPECT_TRUE(image->flipY);

    LogCapture log;
    EXPECT_FALSE(view->ShowCountry("XXX"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "XXX"));
    // A failed call also clears the picture shown before, so LSO's shape can't remain under
    // another id.
    EXPECT_EQ(image->TriangleCount(), 0u);
    EXPECT_EQ(view->PictureSize(), (Vector2{0, 0}));
    // Two frames run without a picture, then a known id must work again: a failure is not final.
    Step(2);
    EXPECT_TRUE(view->ShowCountry("RUS"));
    EXPECT_GT(view->PictureSize().x, view->PictureSize().y);
}

TEST_F(MapShapesTest, ABrokenShapeFileIsNamedAndSkipped)
{
    struct Case
    {
        const char* text;
        bool reads;
        const char* logged;
    };
    // Faults in the file's own members give no map at all. Faults inside a country still give a
    // map, but without that country, and the message names it by index and id.
    const Case cases[] = {
        {"{", false, "not a JSON object"},
        {R"({"width": 0, "height": 620, "countries": []})", false, "width, height"},
        {R"({"width": 950, "height": 620})", false, "countries"},
        {R"({"width": 950, "height": 620, "countries": [{"countryId": "AAA", "polygons": []}]})", true,
         "countries[0] (AAA).defaultCenterPointRatio"},
        {R"({"width": 950, "height": 620, "countries": [{"countryId": "AAA",
             "defaultCenterPointRatio": {"x": 0.5, "y": 0.5}, "polygons": [[[[0, 0], "x"]]]}]})",
         true, "countries[0] (AAA).polygons"},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        auto map = ParseWorldMap(c.text, "Data/Map.json");
        EXPECT_EQ(map.has_value(), c.reads) << c.text;
        if (map)
        {
            EXPECT_TRUE(map->countries.empty()) << c.text;
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Data/Map.json")) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.text;
    }
    LogCapture log;
    EXPECT_FALSE(ParseCountrySilhouette(R"({"_id": "AAA", "width": 10, "height": 10})", "S.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "polygons"));
}

} // namespace
