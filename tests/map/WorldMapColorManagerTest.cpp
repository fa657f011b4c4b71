// The world map's colour scale: the step that holds a count, its boundaries on the shipped scale,
// counts below the scale and a scale that does not read.
#include "support/HeadlessFixture.h"

#include "map/WorldMapColorManager.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"

#include <nlohmann/json.hpp>

using namespace platform;
using namespace game;

namespace
{

// Checks how a case count becomes a map colour, and how the scale behind that choice is read. A
// manager holds a list of steps, each a lowest count with its colour, and GetColor searches that
// list. Some tests set the steps by hand with these three colours, others let the manager read
// them from a data asset or call the parser directly. Bad input must still give a colour or an
// empty result, with a message in the log that can be counted.
const Color kGrey = Color::Hex(0x808080);
const Color kYellow = Color::Hex(0xFFFF00);
const Color kRed = Color::Hex(0xFF0000);

class WorldMapColorManagerTest : public testing_support::HeadlessFixture
{
protected:
    // Loads a new scene and assigns the steps inside the builder, so they are part of the object
    // as it is created. The manager belongs to that object, and callers must not delete it.
    WorldMapColorManager* Make(std::vector<WorldMapColorGraphValuePair> steps)
    {
        LoadScene("Map");
        GameObject* o = SceneManager::Instantiate(
            [&](GameObject& g)
            { g.AddComponent<WorldMapColorManager>()->worldMapColorToCaseValuePairList = steps; });
        return o->GetComponent<WorldMapColorManager>();
    }
};

TEST_F(WorldMapColorManagerTest, ACountTakesTheColourOfTheHighestStepNotAboveIt)
{
    auto* manager = Make({{0, kGrey, "0"}, {1000, kYellow, "1K"}, {100000, kRed, "100K"}});
    struct Case
    {
        int64_t value;
        Color expected;
    };
    // The counts sit on both sides of each step: 999 is still grey and 1000 is yellow, 99999 is
    // still yellow and 100000 is red. INT64_MAX shows that the top step has no upper end.
    const Case cases[] = {{0, kGrey},     {999, kGrey},    {1000, kYellow},  {99999, kYellow},
                          {100000, kRed}, {5000000, kRed}, {INT64_MAX, kRed}};
    for (const auto& c : cases)
        EXPECT_EQ(manager->GetColor(c.value), c.expected) << c.value;
    EXPECT_EQ(WorldMapColorManager::Instance(), manager);
}

TEST_F(WorldMapColorManagerTest, TheShippedScaleChangesColourExactlyAtEachStep)
{
    LoadScene("Map");
    auto* manager = SceneManager::CreateObject("Scale")->AddComponent<WorldMapColorManager>();
    const auto& steps = manager->worldMapColorToCaseValuePairList;
    // Fewer than two steps would leave no boundary to test, and front() and back() need a list
    // that is not empty.
    ASSERT_GE(steps.size(), 2u) << "read from Data/WorldMapColorData at creation";
    EXPECT_EQ(steps.front().caseValue, 0);
    EXPECT_EQ(steps.front().desc, "0");
    for (size_t i = 0; i < steps.size(); ++i)
    {
        EXPECT_EQ(manager->GetColor(steps[i].caseValue), steps[i].color) << steps[i].desc;
        // The first step has no step before it to compare with.
        if (i > 0)
        {
            EXPECT_GT(steps[i].caseValue, steps[i - 1].caseValue);
            // One count below a step must still give the previous colour. With steps at 0 and
            // 1000, 999 takes the first colour and 1000 the second.
            EXPECT_EQ(manager->GetColor(steps[i].caseValue - 1), steps[i - 1].color) << steps[i].desc;
            // If two neighbours shared a colour, the boundary check above would pass without
            // proving anything.
            EXPECT_NE(steps[i].color, steps[i - 1].color);
        }
    }
    // Three billion does not fit in a signed 32-bit integer, so this fails if the count is
    // narrowed on its way to the last step.
    EXPECT_EQ(manager->GetColor(CaseColorValue(3.0e9f)), steps.back().color);
}

TEST_F(WorldMapColorManagerTest, ACountBelowTheScaleTakesTheFirstColourAndIsReportedOnce)
{
    auto* manager = Make({{10, kGrey, "10"}, {1000, kYellow, "1K"}});
    LogCapture log;
    // Both counts lie below the first step at 10, yet the two calls together log one warning.
    EXPECT_EQ(manager->GetColor(-1), kGrey);
    EXPECT_EQ(manager->GetColor(9), kGrey);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(WorldMapColorManagerTest, AnEmptyScaleGivesWhiteWithOneError)
{
    LogCapture log;
    auto* manager = Make({});
    // A manager can fill its list from the data asset at creation, so the list is emptied again
    // here. The log is cleared next, so that the one error counted below comes from GetColor.
    manager->worldMapColorToCaseValuePairList.clear();
    log.Clear();
    EXPECT_EQ(manager->GetColor(5), Color::White());
    EXPECT_EQ(manager->GetColor(50), Color::White());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(WorldMapColorManagerTest, AScaleThatDoesNotReadNamesTheFileAndMember)
{
    struct Case
    {
        const char* text;
        const char* logged;
    };
    // The texts fail one level deeper each time: the whole text, the list, a step's missing
    // colour, then a count given as a string, which is not taken as a number.
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"other": []})", "worldMapColorToCaseValuePairList: missing"},
        {R"({"worldMapColorToCaseValuePairList": [{"caseValue": 0}]})", "[0].color"},
        {R"({"worldMapColorToCaseValuePairList": [{"caseValue": "0", "color": {"r": 1, "g": 1, "b": 1}}]})",
         "[0].caseValue"},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(ParseWorldMapColorData(c.text, "Data/Scale.json")) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Data/Scale.json")) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.text;
    }
    // Out of order or not starting at 0: read, and reported.
    LogCapture log;
    // The first count is 5 instead of 0 and the second is lower than the first, which makes the
    // two errors expected below.
    auto steps = ParseWorldMapColorData(
        R"({"worldMapColorToCaseValuePairList": [{"caseValue": 5, "color": {"r": 1, "g": 0, "b": 0}},
                                                 {"caseValue": 2, "color": {"r": 0, "g": 1, "b": 0, "a": 0.5}}]})",
        "Data/Scale.json");
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 2u);
    // The steps keep the order of the file: the one with count 2 is still second, not sorted to
    // the front.
    EXPECT_EQ((*steps)[1].color, (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ((*steps)[0].color.a, 1.0f) << "alpha defaults to opaque";
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(WorldMapColorManagerTest, AMissingAssetLeavesTheScaleEmptyWithoutStoppingTheScene)
{
    LoadScene("Map");
    LogCapture log;
    // The path is set in the builder because the asset is read at creation; setting it afterwards
    // would be too late.
    GameObject* o = SceneManager::Instantiate(
        [](GameObject& g) { g.AddComponent<WorldMapColorManager>()->dataPath = "Data/NoSuchScale"; });
    auto* manager = o->GetComponent<WorldMapColorManager>();
    EXPECT_TRUE(manager->worldMapColorToCaseValuePairList.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchScale"));
    EXPECT_EQ(manager->GetColor(10), Color::White());
    Step(2);
}

} // namespace
