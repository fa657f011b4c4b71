// The world statistics panel as the game scene builds it: the world case table drives its list, top
// bar, legend and map; it opens and closes, sorts by each column and marks the player's country.
#include "support/HeadlessFixture.h"

#include "app/game/GameScene.h"
#include "map/CountrySvgManager.h"
#include "map/WorldMapColorManager.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "screens/worldstat/PlayerCountryHighlight.h"
#include "screens/worldstat/WorldMapGraphPanel.h"
#include "screens/worldstat/WorldStatPanelFiller.h"
#include "screens/worldstat/WorldStatPanelTopBarView.h"
#include "state/PlayerInfoSystem.h"
#include "state/world/WorldStatPanelController.h"
#include "ui/KButton.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace game;

namespace
{

// Each test starts in a loaded game of TUR with the panel built but hidden. The fixture looks up
// the controller, which holds the country table and opens and closes the panel, and its filler,
// which holds the rows in their current order. Button clicks go in through the panel and are
// checked on the filler's rows, while legend, map and highlight are looked up in the scene. Both
// pointers are borrowed from the scene, so they must not be used once another scene is loaded.
class WorldStatPanelViewTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        UISystem::Install();
        Renderer::SetCurrent(&renderer);
        app::RegisterGameScene();
        // The menu scene is empty because the last test needs no more than its name to become
        // active.
        SceneManager::RegisterScene("MainMenuScene", [](Scene&) {});
        // This has to come before the load: with a new game pending the scene starts it directly,
        // and no country needs to be selected.
        app::SetPendingNewGame("TUR");
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        ASSERT_TRUE(StepUntil(
            [&]
            {
                auto* system = PlayerInfoSystem::Instance();
                return system && system->IsLoaded();
            },
            3000));
        Step(5);
        table = WorldStatPanelController::Instance();
        ASSERT_NE(table, nullptr);
        // A failed cast gives null, and the assertion then ends the setup before the test body
        // runs, so the tests use filler without checking it.
        filler = dynamic_cast<WorldStatPanelFiller*>(table->filler.get());
        ASSERT_NE(filler, nullptr) << "the panel's list, not the headless model";
    }

    void TearDown() override
    {
        HeadlessFixture::TearDown();
        // The current renderer is a member of this fixture, so it must be unset before the fixture
        // is destroyed. That happens after the base teardown, which thus still has a renderer.
        Renderer::SetCurrent(nullptr);
    }

    float GroupAlpha() const
    {
        // The alpha is 0 when hidden, 1 when fully shown and in between while the panel fades, so
        // tests step past the animation before reading it.
        return SceneManager::Find("WorldStatPanel")->GetComponent<CanvasGroup>()->alpha;
    }

    void Click(const std::string& name)
    {
        // The search stays inside the panel, so a button of the same name elsewhere, such as
        // another CloseButton, is not picked.
        GameObject* o = SceneManager::Find("WorldStatPanel")->FindDeep(name);
        ASSERT_NE(o, nullptr) << name;
        // The event is raised directly, so the button's position and whatever covers it play no
        // part.
        o->GetComponent<KelmGames::UI::KButton>()->OnClickEvent.Raise();
    }

    HeadlessRenderer renderer{1920, 1080};
    WorldStatPanelController* table = nullptr;
    WorldStatPanelFiller* filler = nullptr;
};

TEST_F(WorldStatPanelViewTest, TheTableFillsTheListTheTopBarTheLegendAndTheMap)
{
    EXPECT_EQ(filler->worldStatList.size(), table->countries.size());
    EXPECT_NE(dynamic_cast<WorldStatPanelTopBarView*>(table->topbar.get()), nullptr);
    auto* bar = dynamic_cast<WorldStatPanelTopBarView*>(table->topbar.get());
    EXPECT_EQ(bar->dateText.get()->text(), PlayerInfoSystem::Instance()->Date().ToString());
    // Matching row counts would also hold for rows without figures; the sum shows that the rows
    // carry cases.
    auto sums = WorldStatPanelController::SumRows(filler->WorldStatList());
    EXPECT_GT(sums.totalCase, 0);

    auto* legend = SceneManager::FindFirst<WorldMapGraphPanel>();
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->Lines().size(),
              WorldMapColorManager::Instance()->worldMapColorToCaseValuePairList.size());

    auto* row = filler->Find("TUR");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->view.background.get()->color, row->activeColor) << "the player's row stands out";
    auto* highlight = SceneManager::FindFirst<PlayerCountryHighlight>();
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->HighlightedCountry(), "TUR");
    EXPECT_TRUE(highlight->marker.get()->gameObject()->activeSelf());
    EXPECT_FALSE(highlight->outline.get()->rings.empty());

    // The map is tinted: a country with cases is not coloured as one without.
    auto* map = CountrySvgManager::Instance();
    ASSERT_NE(map, nullptr);
    const std::string top = filler->worldStatList.front().get()->GetCountry()._id;
    ASSERT_NE(map->Shape(top), nullptr);
    // The expected colour is worked out from the row's own total, through CaseColorValue and the
    // colour manager, so a map tinted from other figures than the list shows would fail here.
    EXPECT_EQ(map->Shape(top)->color,
              WorldMapColorManager::Instance()->GetColor(
                  CaseColorValue(filler->worldStatList.front().get()->GetCaseInfo().totalCaseCount)));
}

TEST_F(WorldStatPanelViewTest, ThePanelOpensSortsByEachColumnAndCloses)
{
    EXPECT_FLOAT_EQ(GroupAlpha(), 0.0f) << "hidden until the world button opens it";
    table->ShowPanelAnimated();
    Step(60);
    EXPECT_FLOAT_EQ(GroupAlpha(), 1.0f);

    struct SortCase
    {
        const char* button;
        CaseInfoType type;
    };
    // The three types differ, so an order left over from the previous case is noticed.
    const SortCase cases[] = {{"SortByDeath", CaseInfoType::DEATH},
                              {"SortByRecovery", CaseInfoType::RECOVERY},
                              {"SortByTotalCase", CaseInfoType::TOTAL_CASE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        Click(c.button);
        EXPECT_EQ(filler->orderType, c.type);
        // The first row must hold the largest value of the column; equal values further down are
        // allowed.
        float first = CaseInfoKey(filler->worldStatList.front().get()->GetCaseInfo(), c.type);
        for (const auto& row : filler->worldStatList)
            EXPECT_LE(CaseInfoKey(row.get()->GetCaseInfo(), c.type), first);
        GameObject* panelObject = SceneManager::Find("WorldStatPanel");
        // Ranks follow the order.
        EXPECT_EQ(
            filler->worldStatList.front().get()->gameObject()->Find("Rank")->GetComponent<Text>()->text(),
            "1");
        EXPECT_EQ(
            filler->worldStatList.back().get()->gameObject()->Find("Rank")->GetComponent<Text>()->text(),
            std::to_string(filler->worldStatList.size()));
        auto* pressed = panelObject->FindDeep(c.button)->GetComponent<KelmGames::UI::KButton>();
        // The comparison needs a button that was not just clicked: recovery when sorting by death,
        // and death for the other two.
        auto* other = panelObject->FindDeep(c.type == CaseInfoType::DEATH ? "SortByRecovery" : "SortByDeath")
                          ->GetComponent<KelmGames::UI::KButton>();
        EXPECT_NE(pressed->BackgroundImage.get()->color, other->BackgroundImage.get()->color)
            << "the current order's button stands out";
    }

    Click("CloseButton");
    Step(60);
    EXPECT_FALSE(table->panel.get()->IsPanelOpen());
    EXPECT_FLOAT_EQ(GroupAlpha(), 0.0f);
}

TEST_F(WorldStatPanelViewTest, TheWKeyOpensAndClosesThePanel)
{
    // The release matters as much as the press: without it the second call would find the key
    // still held.
    auto press = [&]
    {
        Input::QueueKey(static_cast<KeyCode>('w'), true);
        Step();
        Input::QueueKey(static_cast<KeyCode>('w'), false);
        Step();
    };
    press();
    // The panel counts as open right after the key press, while it is still fading in. The 60
    // steps below let that finish before the key is used to close it.
    EXPECT_TRUE(table->panel.get()->IsPanelOpen());
    Step(60);
    press();
    EXPECT_FALSE(table->panel.get()->IsPanelOpen());
}

TEST_F(WorldStatPanelViewTest, MainMenuLeavesTheGameScene)
{
    table->ShowPanelAnimated();
    Step(60);
    Click("MainMenuButton");
    // The scene change gets two frames to take place. Afterwards only the scene's name is read, as
    // table and filler belonged to the scene that was left.
    Step(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenuScene");
}

} // namespace
