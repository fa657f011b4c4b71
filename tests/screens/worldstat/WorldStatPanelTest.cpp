// The world case table driving the statistics list, its top bar and its panel in a game scene.
#include "state/play/GameSceneFixture.h"

#include "platform/core/Utilities.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "screens/worldstat/WorldStatFixture.h"
#include "screens/worldstat/WorldStatPanelTopBarView.h"
#include "ui/Panel.h"

using namespace platform;
using namespace game;

namespace
{

// SetUp only registers the scene builder. LoadGameScene then builds the game scene with the panel,
// list and top bar on the table's object, and NewGame and StepDays move the case data that the
// table passes on to them.
class WorldStatPanelTest : public testing_support::GameSceneFixture
{
protected:
    // Filled by the scene builder and owned by the scene. They are null until the scene is loaded
    // and are replaced whenever GameScene is built again.
    WorldStatPanelFiller* filler = nullptr;
    WorldStatPanelTopBarView* bar = nullptr;
    KelmGames::UI::Panel* panel = nullptr;
    int returns = 0;

    void SetUp() override
    {
        GameSceneFixture::SetUp();
        // The builder runs on each load of GameScene, including a reload in the middle of a test,
        // so everything wired here is wired afresh.
        SceneManager::RegisterScene("GameScene",
                                    [this](Scene& s)
                                    {
                                        // Has to come first, because the lines below use the table
                                        // that it creates.
                                        BuildGameScene(s);
                                        // The panel and its list on the table's own object.
                                        GameObject* world = table->gameObject();
                                        world->AddComponent<RectTransform>();
                                        world->AddComponent<Canvas>();
                                        world->AddComponent<CanvasGroup>();
                                        world->AddComponent<LayoutElement>();
                                        panel = world->AddComponent<KelmGames::UI::Panel>();
                                        // With an animated opening the panel counts as open before
                                        // its shown event arrives, so a test has to step frames to
                                        // see the event.
                                        panel->OpenAnimation = KelmGames::UI::PanelAnimation::Scale;
                                        filler = world->AddComponent<WorldStatPanelFiller>();
                                        filler->listItemTemplate = worldstat_test::RowTemplate;
                                        table->filler = filler;
                                        bar = world->AddComponent<WorldStatPanelTopBarView>();
                                        // Each text gets a child object of its own with a
                                        // RectTransform, so the four values of the bar are
                                        // separate graphics.
                                        auto text = [&](const char* name)
                                        {
                                            GameObject* o = world->AddChild(name);
                                            o->AddComponent<RectTransform>();
                                            return o->AddComponent<Text>();
                                        };
                                        bar->totalCaseText = text("Total");
                                        bar->deathText = text("Death");
                                        bar->recoveryText = text("Recovery");
                                        bar->dateText = text("Date");
                                        table->topbar = bar;
                                        // The text helper is used here just to get a named child.
                                        // The arrow is the Image added to that same child, and the
                                        // left arrow is the one called "Up".
                                        filler->leftArrow = text("Up")->gameObject()->AddComponent<Image>();
                                        filler->rightArrow =
                                            text("Down")->gameObject()->AddComponent<Image>();
                                        // Takes the place of the management screen and only counts
                                        // the calls.
                                        table->returnMainMenu = [this] { ++returns; };
                                    });
    }

    // Gives the country ids in the order in which the filler holds its rows, so an ordering can be
    // compared as a plain list.
    std::vector<std::string> ListOrder() const
    {
        std::vector<std::string> ids;
        for (const auto& row : filler->worldStatList)
            ids.push_back(row.get()->GetCountry()._id);
        return ids;
    }
};

TEST_F(WorldStatPanelTest, EveryRecordReachesTheRowsInCaseOrderAndTheTopBar)
{
    LoadGameScene();
    // SetUp does not assign the table's panel, so a match here means the table found it by itself.
    EXPECT_EQ(table->panel.get(), panel) << "taken from the same object";
    NewGame("AAA");
    StepDays(2);
    // BBB started ten days earlier, CCC has not started.
    EXPECT_EQ(ListOrder(), (std::vector<std::string>{"BBB", "AAA", "CCC"}));
    EXPECT_TRUE(filler->Find("AAA")->IsActive());
    // AAA is the country the game was started with, so its row must carry the filler's active
    // colour.
    EXPECT_EQ(filler->Find("AAA")->view.background.get()->color, filler->Find("AAA")->activeColor);
    // The expected total is summed from the rows themselves. The check is therefore that the bar
    // and the list agree, not that the total is some fixed number.
    auto sums = WorldStatPanelController::SumRows(filler->WorldStatList());
    EXPECT_EQ(bar->totalCaseText.get()->text(), platform::Utilities::ToCommaFormatString(sums.totalCase));
    EXPECT_EQ(bar->dateText.get()->text(), "03-01-2020");
    filler->OrderByRecovery();
    StepDays(1);
    EXPECT_EQ(filler->orderType, CaseInfoType::RECOVERY) << "the order persists between updates";
}

TEST_F(WorldStatPanelTest, ShowingScrollsTheListToTheTopAndOpensThePanel)
{
    LoadGameScene();
    NewGame("AAA");
    // The panel is closed and the list scrolled away first. Otherwise the checks below could pass
    // on the state the scene started in, without ShowPanelAnimated doing anything.
    panel->HidePanel();
    filler->OnScrolled({0.0f, 0.0f});
    int shown = 0;
    table->OnShowPanel()->Add([&] { ++shown; });
    table->ShowPanelAnimated();
    EXPECT_TRUE(panel->isOpen());
    // The alpha tells which way the list can still scroll: 0 hides the up arrow at the top, while
    // the down arrow shows at 0.9.
    EXPECT_FLOAT_EQ(filler->leftArrow.get()->tintColor().a, 0.0f) << "at the top";
    EXPECT_FLOAT_EQ(filler->rightArrow.get()->tintColor().a, 0.9f);
    // Waits up to 120 frames for the event, and requires that it came exactly once by then.
    EXPECT_TRUE(StepUntil([&] { return shown == 1; }, 120));
    table->HidePanelAnimated();
    EXPECT_FALSE(panel->isOpen());
}

TEST_F(WorldStatPanelTest, ReturningToTheMenuGoesThroughTheManagementScreensHook)
{
    LoadGameScene();
    table->ReturnMainMenu();
    EXPECT_EQ(returns, 1);
    table->returnMainMenu = nullptr;
    table->ReturnMainMenu(); // no management screen: nothing happens
    EXPECT_EQ(returns, 1);
}

TEST_F(WorldStatPanelTest, LeavingTheSceneClearsTheRowsSafely)
{
    LoadGameScene();
    NewGame("AAA");
    // One row for each of AAA, BBB and CCC. Without this check an empty list further down would
    // prove nothing.
    ASSERT_EQ(filler->worldStatList.size(), 3u);
    table->SetEnabled(false);
    EXPECT_TRUE(filler->worldStatList.empty());
    // Enabled again so that the reload below takes an active table through its deactivation once
    // more.
    table->SetEnabled(true);
    SceneManager::LoadSceneNow("GameScene"); // the table's deactivation meets a list being destroyed
    Step(2);
}

} // namespace

namespace
{
// Stands in for a map and keeps only the latest colours, since each call replaces the map from the
// call before.
class RecordingColoring : public Component, public ICountryColoring
{
public:
    void SetColorCountries(const CountryColorMap& colors) override { last = colors; }
    CountryColorMap last;
};

// Gives one colour for every case count, so a tint that came from this scale can be recognised
// whatever the numbers are.
class RedScale : public Component, public IWorldMapColorScale
{
public:
    Color GetColor(int64_t) const override { return Color::Hex(0xFF0000); }
};

TEST_F(WorldStatPanelTest, TheTableTintsItsOwnMapWhenOneIsGivenElseTheScenesFirst)
{
    LoadGameScene();
    // Created before OwnMap, which makes it the scene's first colouring. Swapping the two would
    // turn the expectations below around.
    GameObject* other = SceneManager::ActiveScene()->CreateObject("OtherMap");
    auto* first = other->AddComponent<RecordingColoring>();
    GameObject* own = SceneManager::ActiveScene()->CreateObject("OwnMap");
    auto* mine = own->AddComponent<RecordingColoring>();
    own->AddComponent<RedScale>();
    NewGame("AAA");
    EXPECT_EQ(first->last.size(), 3u) << "without a map of its own: the scene's first";
    EXPECT_TRUE(mine->last.empty());

    // Map and scale are assigned after the game has started, so the next daily update has to pick
    // them up.
    table->coloring = mine;
    table->colorScale = own->GetComponent<RedScale>();
    // Emptied so that the colours left by NewGame cannot be mistaken for a new call. If it is
    // still empty after the next day, the first map was no longer used.
    first->last.clear();
    StepDays(1);
    EXPECT_TRUE(first->last.empty());
    // Must stop the test on a wrong size, because the loop below would check nothing on an empty
    // map and still pass.
    ASSERT_EQ(mine->last.size(), 3u);
    for (const auto& [id, color] : mine->last)
        EXPECT_EQ(color, Color::Hex(0xFF0000)) << id;
}
} // namespace
