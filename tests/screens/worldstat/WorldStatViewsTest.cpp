// The colour legend of the world map and the top bar's texts.
#include "screens/worldstat/WorldStatFixture.h"
#include "support/NumberText.h"

#include "map/WorldMapColorManager.h"
#include "platform/Log.h"
#include "screens/worldstat/WorldMapGraphPanel.h"
#include "screens/worldstat/WorldStatPanelTopBarView.h"

using namespace platform;
using namespace game;
using namespace worldstat_test;

namespace
{

using WorldStatViewsTest = WorldStatFixture;

// Builds one legend line, with the colour swatch and the description on separate children. The
// line finds them only through the two references set here, so both must be assigned.
void LineTemplate(GameObject& o)
{
    o.AddComponent<RectTransform>();
    auto* line = o.AddComponent<GraphColorLine>();
    GameObject* swatch = o.AddChild("Swatch");
    swatch->AddComponent<RectTransform>();
    line->colorImage = swatch->AddComponent<Image>();
    GameObject* desc = o.AddChild("Desc");
    desc->AddComponent<RectTransform>();
    line->descValue = desc->AddComponent<Text>();
}

// The fields are set right after the component is added and before any frame runs, because the
// legend reads its scale and makes its lines when it starts. A test must therefore have the scale
// in place before its first Step.
WorldMapGraphPanel* AddLegend(GameObject* parent, ObjectRef linesParent = {})
{
    GameObject* o = parent->AddChild("Legend");
    o->AddComponent<RectTransform>();
    auto* legend = o->AddComponent<WorldMapGraphPanel>();
    legend->graphColorLineTemplate = LineTemplate;
    legend->linesParent = linesParent;
    return legend;
}

TEST_F(WorldStatViewsTest, TheLegendShowsEveryStepOfTheColourScaleInOrder)
{
    // The scale of the world map colour manager on the same canvas, read when the legend starts.
    auto* scale = canvas->AddChild("Scale")->AddComponent<WorldMapColorManager>();
    // The short labels such as "1K+" are not what the legend shows. It forms its text from the
    // number, so 1000 becomes "1,000".
    scale->worldMapColorToCaseValuePairList = {
        {0, Color::Hex(0xDDDDDD), "0"},
        {1, Color::Hex(0xFDE725), "1+"},
        {1000, Color::Hex(0x6ECE58), "1K+"},
        {1000000, Color::Hex(0x440154), "1M+"},
        {5000000000LL, Color::Hex(0x000000), "5B+"},
    };
    // A parent apart from the legend, with no children of its own, so that child i must be line i.
    GameObject* box = canvas->AddChild("Lines");
    box->AddComponent<RectTransform>();
    auto* legend = AddLegend(canvas, box);
    Step(1);
    // The last step, 5,000,000,000, does not fit in a 32-bit int and is shown as the largest one,
    // 2,147,483,647.
    const std::pair<const char*, Color> expected[] = {{"0", Color::Hex(0xDDDDDD)},
                                                      {"1", Color::Hex(0xFDE725)},
                                                      {"1,000", Color::Hex(0x6ECE58)},
                                                      {"1,000,000", Color::Hex(0x440154)},
                                                      {"2,147,483,647", Color::Hex(0x000000)}};
    // Stops the test on a wrong count, so that the loop cannot index past the end of the lines.
    ASSERT_EQ(legend->Lines().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        GraphColorLine* line = legend->Lines()[i].get();
        EXPECT_EQ(line->descValue.get()->text(), expected[i].first) << i;
        EXPECT_EQ(line->colorImage.get()->color, expected[i].second) << i;
        EXPECT_EQ(box->Child(i), line->gameObject()) << "under the lines' parent, in scale order";
    }
}

TEST_F(WorldStatViewsTest, ALegendWithoutAColourScaleStaysEmpty)
{
    // This test puts no WorldMapColorManager on the canvas, so the legend finds nothing to read
    // when it starts. Having no scale must leave it empty and not fail.
    auto* legend = AddLegend(canvas);
    Step(1);
    EXPECT_TRUE(legend->Lines().empty());
    // Without a lines' parent the lines go under the legend itself.
    legend->Build({{0, Color::White(), "0"}});
    // The single line also shows that Build can be called directly, after a start that made no
    // lines.
    ASSERT_EQ(legend->Lines().size(), 1u);
    EXPECT_EQ(legend->Lines()[0].get()->gameObject()->parent(), legend->gameObject());
}

TEST_F(WorldStatViewsTest, LegendValuesKeepWithinTheIntRange)
{
    // Both ends are held to the 32-bit range. 2147483647 passes unchanged and one more gives the
    // same text, while -3000000000 stops at -2,147,483,648. The -5 shows that negative values are
    // kept and not raised to zero.
    const std::pair<int64_t, const char*> cases[] = {{0, "0"},
                                                     {999, "999"},
                                                     {2147483647LL, "2,147,483,647"},
                                                     {2147483648LL, "2,147,483,647"},
                                                     {-5, "-5"},
                                                     {-3000000000LL, "-2,147,483,648"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(testing_support::Invariant(WorldMapGraphPanel::LegendText(value)), text) << value;
}

TEST_F(WorldStatViewsTest, TheTopBarShowsTheTotalsInTheCommaFormatAndTheDate)
{
    GameObject* bar = canvas->AddChild("TopBar");
    bar->AddComponent<RectTransform>();
    auto* view = bar->AddComponent<WorldStatPanelTopBarView>();
    // Each text is a child with its own RectTransform, so a value written to the wrong field shows
    // up in the checks below.
    auto text = [&](const char* name)
    {
        GameObject* o = bar->AddChild(name);
        o->AddComponent<RectTransform>();
        return o->AddComponent<Text>();
    };
    view->totalCaseText = text("Total");
    view->deathText = text("Death");
    view->recoveryText = text("Recovery");
    view->dateText = text("Date");
    // The arguments are total, deaths and recoveries, in that order. Three clearly different
    // values are used so that a mix-up would be noticed.
    view->UpdateView(2147483647, 0, -1234);
    // The overload for the date must leave the three numbers alone, which is why all four texts
    // are checked only after both calls.
    view->UpdateView(KDateTime::FromString("05-03-2020"));
    EXPECT_EQ(view->totalCaseText.get()->text(), "2,147,483,647");
    EXPECT_EQ(view->deathText.get()->text(), "0");
    // The sign stays in front and the commas count digits only, so -1234 becomes "-1,234".
    EXPECT_EQ(view->recoveryText.get()->text(), "-1,234");
    EXPECT_EQ(view->dateText.get()->text(), "05-03-2020");
}

} // namespace
