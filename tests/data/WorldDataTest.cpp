// Whole-data check of the world: every country of the roster loads and has a map shape, a
// silhouette, marker spots inside it, a flag and names in the five languages.
#include "sim/DataAssetParser.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using nlohmann::json;

// Cross-checks the JSON tables against each other, with the country roster as the reference list.
// The fixture loads the shared tables once, and the per-country tests loop over the roster and
// look each id up in them. Geometry goes through ReadPolygons into plain point lists, which
// CheckShape tests for form and Inside tests for containment. Ratios in the data have y pointing
// up while pixel y points down, so they are flipped before Inside is called. The last test feeds
// small hand-made shapes to those helpers to show that they do report errors.
const fs::path kDataDir = OUTBREAK_SOURCE_DATA_DIR;
const fs::path kAssetDir = OUTBREAK_SOURCE_ASSET_DIR;
const std::vector<std::string> kLanguages = {"en", "tr", "de", "es", "fr"};
// Centre ratios are scaled with these two sizes, so they must equal the width and height stored in
// WorldMap.json; the map shape test compares them first.
constexpr double kMapWidth = 950.0;
constexpr double kMapHeight = 620.0;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Throws on malformed text, and also on a missing file, because ReadText then returns an empty
// string.
json ReadJson(const fs::path& path)
{
    return json::parse(ReadText(path));
}

struct Point
{
    double x;
    double y;
};

using Ring = std::vector<Point>;
using Polygon = std::vector<Ring>;

// The nesting is polygons, then rings, then [x, y] pairs. A country may have several polygons, and
// in each one ring 0 is the outline and later rings are holes. A pair with fewer than two numbers
// throws.
std::vector<Polygon> ReadPolygons(const json& polygons)
{
    std::vector<Polygon> out;
    for (const auto& polygon : polygons)
    {
        Polygon rings;
        for (const auto& ring : polygon)
        {
            Ring points;
            for (const auto& p : ring)
                points.push_back({p.at(0).get<double>(), p.at(1).get<double>()});
            rings.push_back(std::move(points));
        }
        out.push_back(std::move(rings));
    }
    return out;
}

// Shoelace sum, where j trails i and starts at the last point so that the closing edge is
// included. The square (0,0), (10,0), (10,10), (0,10) sums to 200 and gives 100; listing the
// points in reverse gives -100. An empty ring skips the loop and gives 0.
double SignedArea(const Ring& ring)
{
    double total = 0.0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        total += ring[j].x * ring[i].y - ring[i].x * ring[j].y;
    return total / 2.0;
}

// Even-odd rule over every ring, so holes are outside.
bool Inside(const std::vector<Polygon>& polygons, Point p)
{
    // Flips once for each edge crossed by a ray running from p towards larger x. In a 10 x 10
    // square with a hole from 2 to 8, the point (5,5) crosses at x = 8 and x = 10, two flips, so
    // it is outside; (1,1) crosses just x = 10 and is inside.
    bool inside = false;
    for (const auto& polygon : polygons)
        for (const auto& ring : polygon)
            for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            {
                const Point a = ring[i];
                const Point b = ring[j];
                // The first test also protects the division: a horizontal edge has both ends on
                // the same side of p.y, so b.y - a.y is never zero when it is evaluated. Comparing
                // with a strict greater-than on both ends makes a ray through a shared vertex
                // count it consistently.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
    return inside;
}

// Checks the rings of one shape: at least three points, inside the box, outer rings of positive
// and holes of negative area, and (for the world map) no edge that runs across half the map.
void CheckShape(const std::string& id, const std::vector<Polygon>& polygons, double width, double height,
                double longestEdge)
{
    // The fatal assertions leave just this function, so the calling test carries on with its next
    // shape.
    ASSERT_FALSE(polygons.empty()) << id;
    for (const auto& polygon : polygons)
    {
        ASSERT_FALSE(polygon.empty()) << id;
        for (std::size_t r = 0; r < polygon.size(); ++r)
        {
            const Ring& ring = polygon[r];
            ASSERT_GE(ring.size(), 3u) << id;
            // Orientation is judged by the sign alone, so an outline with zero area fails too.
            EXPECT_EQ(SignedArea(ring) > 0.0, r == 0) << id << ": ring " << r << " has the wrong orientation";
            for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            {
                EXPECT_TRUE(ring[i].x >= 0.0 && ring[i].x <= width && ring[i].y >= 0.0 && ring[i].y <= height)
                    << id << ": point (" << ring[i].x << ", " << ring[i].y << ") outside the picture";
                // Measures the horizontal extent of each edge, the closing one included; vertical
                // length is not limited.
                EXPECT_LE(std::abs(ring[i].x - ring[j].x), longestEdge) << id << ": an edge streaks across";
            }
        }
    }
}

class WorldDataTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the tests share these tables and should
    // treat them as read-only. A missing key or file throws here, before any test has run.
    static void SetUpTestSuite()
    {
        roster =
            ReadJson(kDataDir / "Data/CountryRoster.json").at("countryNames").get<std::vector<std::string>>();
        const json world = ReadJson(kDataDir / "Data/WorldMap.json");
        // A repeated countryId overwrites the earlier entry, which leaves the map smaller than the
        // array; the map shape test compares the two sizes to find that.
        for (const auto& country : world.at("countries"))
            mapShapes[country.at("countryId").get<std::string>()] = country;
        const json points = ReadJson(kDataDir / "Data/CountryMapPointData.json");
        for (const auto& record : points.at("mapPoints"))
            mapPoints[record.at("_id").get<std::string>()] = record;
        flags = ReadJson(kDataDir / "Data/CountryFlagData.json").at("flags");
        names = ReadJson(kDataDir / "LanguageFiles/countryNames.json");
    }

    static inline std::vector<std::string> roster;
    static inline std::map<std::string, json> mapShapes;
    static inline std::map<std::string, json> mapPoints;
    static inline json flags;
    static inline json names;
};

TEST_F(WorldDataTest, RosterIsLargeAndUnique)
{
    EXPECT_GE(roster.size(), 150u);
    // A set drops duplicates, so equal sizes mean that no id is repeated.
    EXPECT_EQ(std::set<std::string>(roster.begin(), roster.end()).size(), roster.size());
    // Every country asset on disk is on the roster, so none is left out of the world table.
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(kDataDir / "Data/CountryData"))
    {
        ++files;
        const auto id = entry.path().stem().string();
        EXPECT_NE(std::find(roster.begin(), roster.end(), id), roster.end()) << id << " is not on the roster";
    }
    // With a roster free of duplicates and each file found on it, equal counts mean that the two
    // match one to one.
    EXPECT_EQ(files, roster.size());
}

TEST_F(WorldDataTest, EveryCountryAssetLoadsWithPlausibleFigures)
{
    for (const auto& id : roster)
    {
        SCOPED_TRACE(id);
        const auto text = ReadText(kDataDir / "Data/CountryData" / (id + ".json"));
        auto result = game::ParseDataAsset<game::CountryData>(text, "Data/CountryData/" + id);
        // These failures are not fatal, so all problems of a country are listed before the missing
        // value, if any, ends the test.
        for (const auto& problem : result.problems)
            ADD_FAILURE() << problem.ToString();
        ASSERT_TRUE(result.value.has_value());
        const game::Country& c = result.value->country;
        EXPECT_EQ(c._id, id);
        // The name is a placeholder for a text key, not display text. The part inside the braces
        // is the key that the language test looks up in countryNames.json.
        EXPECT_EQ(c.info.name, "${Country_" + id + "}");
        EXPECT_TRUE(c.info.presidentName.empty());
        EXPECT_FALSE(c.info.capitalCity.empty());
        EXPECT_FALSE(c.info.economicalCity.empty());
        EXPECT_TRUE(fs::exists(kAssetDir / c.info.flag)) << c.info.flag;

        EXPECT_GT(c.stats.population, 1000);
        const auto& d = c.stats.demography;
        for (float share : {d.teenRatio, d.adultRatio, d.elderRatio})
            EXPECT_TRUE(share > 0.0f && share < 1.0f) << share;
        // The shares are rounded floats, so their sum may miss 1 by up to 0.01.
        EXPECT_NEAR(d.teenRatio + d.adultRatio + d.elderRatio, 1.0f, 0.01f);
        EXPECT_GT(d.adultRatio, d.elderRatio);
        for (int level : {c.stats.administrationLevel, c.stats.economicalLevel, c.stats.healthCareLevel})
            EXPECT_TRUE(level >= 1 && level <= 10) << level;

        const auto& p = c.pandemiInfo;
        EXPECT_GE(static_cast<int>(p.difficulty), 0);
        EXPECT_LE(static_cast<int>(p.difficulty), 3);
        ASSERT_EQ(p.phaseDayCount.size(), 7u);
        for (int days : p.phaseDayCount)
            EXPECT_GT(days, 0);
        EXPECT_GE(p.deathRatioPenalty, 0.0f);
        EXPECT_GE(p.recoveryDayPenalty, 0);
        EXPECT_GT(p.defaultHealthCareCapacity, 0.0f);
        // Strictly greater, so together with the positive upgrade amount below there is room to
        // grow from the default.
        EXPECT_GT(p.healthCareCapacityLimit, p.defaultHealthCareCapacity);
        EXPECT_GT(p.healthCareCapacityUpgradeAmount, 0.0f);
    }
}

TEST_F(WorldDataTest, EveryCountryHasAMapShapeWithoutStreaks)
{
    const auto world = ReadJson(kDataDir / "Data/WorldMap.json");
    EXPECT_EQ(world.at("width").get<double>(), kMapWidth);
    EXPECT_EQ(world.at("height").get<double>(), kMapHeight);
    EXPECT_EQ(mapShapes.size(), world.at("countries").size()) << "a country id appears twice";
    for (const auto& id : roster)
    {
        SCOPED_TRACE(id);
        // Must stay fatal and come before the lookup: operator[] would otherwise insert a null
        // entry into the shared map.
        ASSERT_EQ(mapShapes.count(id), 1u);
        const auto& shape = mapShapes[id];
        const auto polygons = ReadPolygons(shape.at("polygons"));
        // Half the map is 475 pixels. An outline that wraps from one side of the map to the other
        // would have an edge longer than that.
        CheckShape(id, polygons, kMapWidth, kMapHeight, kMapWidth / 2.0);
        const auto& centre = shape.at("defaultCenterPointRatio");
        // These ratios run from 0 to 1 with y measured from the bottom, so y is flipped: a ratio
        // of (0.5, 0.25) becomes the pixel (475, 465).
        const Point p{centre.at("x").get<double>() * kMapWidth,
                      (1.0 - centre.at("y").get<double>()) * kMapHeight};
        EXPECT_TRUE(Inside(polygons, p)) << "centre (" << p.x << ", " << p.y << ") is not on the country";
    }
    for (const auto& land : world.at("land"))
        CheckShape(land.at("name").get<std::string>(), ReadPolygons(land.at("polygons")), kMapWidth,
                   kMapHeight, kMapWidth / 2.0);
}

TEST_F(WorldDataTest, EveryCountryHasASilhouetteWithMarkerSpotsInside)
{
    for (const auto& id : roster)
    {
        SCOPED_TRACE(id);
        ASSERT_EQ(mapPoints.count(id), 1u);
        const auto& record = mapPoints[id];
        const auto sprite = record.at("sprite").get<std::string>();
        // The sprite value is a path below the data directory without its extension.
        const auto silhouette = ReadJson(kDataDir / (sprite + ".json"));
        EXPECT_EQ(silhouette.at("_id").get<std::string>(), id);
        const double width = silhouette.at("width").get<double>();
        const double height = silhouette.at("height").get<double>();
        // The longer side is fixed at 512 and the shorter one may be any positive size, so wide
        // and tall countries have different pictures.
        EXPECT_DOUBLE_EQ(std::max(width, height), 512.0);
        EXPECT_GT(std::min(width, height), 0.0);
        const auto polygons = ReadPolygons(silhouette.at("polygons"));
        // Passing the full width as the edge limit switches the streak check off in effect, since
        // no edge between points inside the picture can be longer.
        CheckShape(id, polygons, width, height, width);

        const auto& points = record.at("points");
        EXPECT_GE(points.size(), 20u);
        EXPECT_LE(points.size(), 60u);
        for (const auto& point : points)
        {
            // Ratio (0, 0) is the picture's centre, (1, 1) its upper-right corner; y grows downwards in
            // pixels.
            const double rx = point.at("x").get<double>();
            const double ry = point.at("y").get<double>();
            // Unlike the map centre, these ratios run from -1 to 1 around the middle. In a 512 x
            // 256 picture, (0.5, -0.5) becomes the pixel (384, 192).
            const Point p{(rx + 1.0) * width / 2.0, (1.0 - ry) * height / 2.0};
            EXPECT_TRUE(Inside(polygons, p)) << "spot (" << rx << ", " << ry << ") is outside the silhouette";
        }
    }
}

TEST_F(WorldDataTest, EveryCountryHasAFlagAndEachLanguageOneMainLand)
{
    std::map<std::string, int> flagRecords;
    std::map<std::string, int> mainLands;
    for (const auto& flag : flags)
    {
        const auto id = flag.at("_id").get<std::string>();
        ++flagRecords[id];
        EXPECT_TRUE(fs::exists(kAssetDir / flag.at("flag").get<std::string>())) << id;
        if (flag.at("isMainLanguageLand").get<bool>())
            ++mainLands[flag.at("languageId").get<std::string>()];
    }
    // Looking up an id without a record yields 0, so a missing flag and a duplicate both fail the
    // comparison with 1.
    for (const auto& id : roster)
        EXPECT_EQ(flagRecords[id], 1) << id;
    for (const auto& language : kLanguages)
        EXPECT_EQ(mainLands[language], 1) << language;
    // The loop above has inserted any language that was absent, so a size beyond the list means a
    // main land for a language outside it.
    EXPECT_EQ(mainLands.size(), kLanguages.size());
}

TEST_F(WorldDataTest, EveryCountryHasANameInEveryLanguage)
{
    std::set<std::string> keys;
    for (const auto& entry : names.at("result"))
    {
        const auto& lang = entry.at("lang");
        const auto key = lang.at("langKey").get<std::string>();
        keys.insert(key);
        const auto& texts = lang.at("result");
        for (const auto& id : roster)
        {
            // A missing key falls back to an empty string, so absent and blank names are reported
            // alike and the loop goes on.
            const auto text = texts.value("Country_" + id, std::string());
            EXPECT_FALSE(text.empty()) << key << ": no name for " << id;
        }
    }
    // Comparing whole sets catches both a missing language and an unexpected one.
    EXPECT_EQ(keys, std::set<std::string>(kLanguages.begin(), kLanguages.end()));
}

TEST_F(WorldDataTest, FeaturedCountriesSpreadOverTheRatings)
{
    const auto featured = ReadJson(kDataDir / "Data/FeaturedCountries.json")
                              .at("featuredCountries")
                              .get<std::vector<std::string>>();
    EXPECT_EQ(featured.size(), 22u);
    EXPECT_EQ(std::set<std::string>(featured.begin(), featured.end()).size(), featured.size());
    std::set<int> ratings;
    for (const auto& id : featured)
    {
        // Checked before the country file is opened, because an unknown id would otherwise end in
        // a parse exception that does not name it.
        ASSERT_NE(std::find(roster.begin(), roster.end(), id), roster.end()) << id;
        ratings.insert(ReadJson(kDataDir / "Data/CountryData" / (id + ".json"))
                           .at("country")
                           .at("pandemiInfo")
                           .at("difficulty")
                           .get<int>());
    }
    // All four difficulty values must occur among the featured countries, and no others.
    EXPECT_EQ(ratings, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(WorldDataTest, ColourScaleAndExplosionRatesAscend)
{
    const auto scale =
        ReadJson(kDataDir / "Data/WorldMapColorData.json").at("worldMapColorToCaseValuePairList");
    ASSERT_GE(scale.size(), 2u);
    // Starting at 0 gives a country without cases an entry on the scale.
    EXPECT_EQ(scale.front().at("caseValue").get<long long>(), 0);
    for (std::size_t i = 0; i < scale.size(); ++i)
    {
        if (i > 0)
        {
            EXPECT_GT(scale[i].at("caseValue").get<long long>(),
                      scale[i - 1].at("caseValue").get<long long>());
        }
        for (const char* channel : {"r", "g", "b", "a"})
        {
            const double value = scale[i].at("color").at(channel).get<double>();
            EXPECT_TRUE(value >= 0.0 && value <= 1.0) << channel;
        }
        EXPECT_FALSE(scale[i].at("desc").get<std::string>().empty());
    }
    const auto rates = ReadJson(kDataDir / "Data/CaseExplosionRateData.json").at("caseExplosionRates");
    ASSERT_FALSE(rates.empty());
    for (std::size_t i = 1; i < rates.size(); ++i)
    {
        EXPECT_GT(rates[i].at("caseIncrement").get<double>(), rates[i - 1].at("caseIncrement").get<double>());
        // Counts may stay level between neighbouring steps, whereas the increments above must rise
        // strictly.
        EXPECT_GE(rates[i].at("explosionCount").get<double>(),
                  rates[i - 1].at("explosionCount").get<double>());
    }
}

// The checks themselves catch a broken shape: a streak, a spot outside, a hole turned outward.
TEST(WorldDataCheckTest, CatchesBrokenShapes)
{
    // The outline has area 100 and the hole, listed the other way round, -36.
    const std::vector<Polygon> square = {
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{2, 2}, {2, 8}, {8, 8}, {8, 2}}}};
    EXPECT_TRUE(Inside(square, {1, 1}));
    EXPECT_FALSE(Inside(square, {5, 5})) << "a point in the hole is outside";
    EXPECT_FALSE(Inside(square, {11, 5}));
    EXPECT_GT(SignedArea(square[0][0]), 0.0);
    EXPECT_LT(SignedArea(square[0][1]), 0.0);
    // The macro demands exactly one failure. The edge of 900 exceeds 475, while the apex at x =
    // 450 keeps the other two at 450, so just one edge is reported.
    EXPECT_NONFATAL_FAILURE(
        CheckShape("streak", {{{{0, 0}, {900, 0}, {450, 10}}}}, kMapWidth, kMapHeight, 475.0),
        "streaks across");
    // The hole runs the same way as the outline and has area 24.5, so its orientation is the
    // single failure.
    EXPECT_NONFATAL_FAILURE(CheckShape("outward hole",
                                       {{{{0, 0}, {10, 0}, {10, 10}}, {{1, 1}, {8, 1}, {8, 8}}}}, kMapWidth,
                                       kMapHeight, 475.0),
                            "wrong orientation");
}

} // namespace
