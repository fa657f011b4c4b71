// The world case table: roster loading and its completion counter, the world table handed to the
// views on every record, the world totals, and the test variant.
#include "state/play/GameSceneFixture.h"

#include "sim/CountryExtensions.h"
#include "state/world/TestCountries.h"

using namespace platform;
using namespace game;

namespace
{

// Colours by "has cases" so a test can tell a country coloured as 0 cases.
class FakeColorScale : public Component, public IWorldMapColorScale
{
public:
    // Zero and negative counts give white, anything above gives red.
    Color GetColor(int64_t caseValue) const override
    {
        return caseValue > 0 ? Color::Hex(0xFF0000) : Color::White();
    }
};

// Keeps the last colour map whole, so a country absent from the latest update is absent here too
// and cannot linger from an earlier one.
class FakeColoring : public Component, public ICountryColoring
{
public:
    void SetColorCountries(const CountryColorMap& colors) override
    {
        last = colors;
        ++calls;
    }
    CountryColorMap last;
    int calls = 0;
};

// Not a component: the test owns it and hands the table a plain pointer. Totals are overwritten on
// each update while dates pile up.
class FakeTopBar : public IWorldStatTopBar
{
public:
    void UpdateView(int32_t totalCase, int32_t death, int32_t recovery) override
    {
        totals = {totalCase, death, recovery};
    }
    void UpdateView(const KDateTime& date) override { dates.push_back(date.ToString()); }
    std::vector<int32_t> totals;
    std::vector<std::string> dates;
};

class WorldStatPanelControllerTest : public testing_support::GameSceneFixture
{
protected:
    // Null until `LoadWithViews` has run; the component belongs to the scene object.
    FakeColoring* coloring = nullptr;
    FakeTopBar topbar;

    // Adds the views after the scene is up but before a game exists, so the first record of
    // `NewGame` already finds them. Call it before `NewGame`.
    void LoadWithViews()
    {
        LoadGameScene();
        auto* map = SceneManager::ActiveScene()->CreateObject("WorldMap");
        map->AddComponent<FakeColorScale>();
        coloring = map->AddComponent<FakeColoring>();
        table->topbar = &topbar;
    }

    // Returns the colour last given to a country, or clear when it was not in the map. The fake
    // scale yields only red or white, so a missing country fails either expectation.
    Color ColorOf(const std::string& id) const
    {
        for (const auto& [cid, color] : coloring->last)
            if (cid == id)
                return color;
        return Color::Clear();
    }
};

TEST_F(WorldStatPanelControllerTest, TheRosterLoadsEveryNameThenRaisesOnce)
{
    int raised = 0;
    platform::SceneManager::LoadSceneNow("GameScene");
    // Adding the listener after the load call is early enough, as the roster arrives over later
    // steps.
    table->OnCountriesLoaded.Add([&] { ++raised; });
    ASSERT_TRUE(StepUntil([&] { return table->countries.size() == 3; }, 300));
    // The extra steps give a wrong second raise the time to show up.
    Step(10);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(table->IsCountriesLoaded());
    EXPECT_EQ(table->pandemiSettings.pandemiName, "fixture");
    EXPECT_EQ(table->pandemiSettings.adultCriticalRatio, 0.05f);
}

TEST_F(WorldStatPanelControllerTest, AMissingAssetLeavesOnlyItsCountryOut)
{
    countryNames = {"AAA", "MISSING", "CCC"};
    int raised = 0;
    LogCapture log;
    platform::SceneManager::LoadSceneNow("GameScene");
    table->OnCountriesLoaded.Add([&] { ++raised; });
    Listen();
    // Creating a game needs both the roster and the settings, and either may arrive last.
    ASSERT_TRUE(StepUntil([&] { return table->countries.size() == 2 && economy->countrySettings; }, 300));
    // The two good countries can be in before the failing load has reported. The event waits for
    // all the names, so this lets the last one finish.
    Step(30);
    EXPECT_EQ(raised, 1) << "the others still make a roster";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the country MISSING is left out"));
    Do(system->CreateNewPlayerInfo("AAA"));
    EXPECT_EQ(Record().countryHistories.size(), 2u) << "a new game covers the loaded countries only";
}

TEST_F(WorldStatPanelControllerTest, TheTestFolderLoadsTheTestCountryForEveryName)
{
    // The test country lives in the game's own data folder.
    platform::Resources::SetDataRoot(savedDataRoot);
    // With the test folder on, the names set only how many loads are made: two names give two
    // entries of the same country.
    countryNames = {"X", "Y"};
    platform::SceneManager::RegisterScene("TestFolderScene",
                                          [this](Scene& s)
                                          {
                                              auto* o = s.CreateObject("World");
                                              table = o->AddComponent<WorldStatPanelController>();
                                              // Set after the component is added, so the table has
                                              // to read these fields when its loads start and not
                                              // on being added.
                                              table->useTestFolder = true;
                                              table->countryNames = countryNames;
                                          });
    platform::SceneManager::LoadSceneNow("TestFolderScene");
    ASSERT_TRUE(StepUntil([&] { return table->countries.size() == 2; }, 300));
    EXPECT_EQ(table->countries[0]._id, table->countries[1]._id) << "nothing removes duplicates";
}

TEST_F(WorldStatPanelControllerTest, EveryRecordFillsTheListColoursTheMapAndUpdatesTheTopBar)
{
    LoadWithViews();
    NewGame();
    // The new game's record reached the views: a row per country, CCC without numbers.
    ASSERT_EQ(list->Rows().size(), 3u);
    EXPECT_EQ(coloring->last.size(), 3u);
    EXPECT_EQ(ColorOf("AAA"), Color::Hex(0xFF0000));
    EXPECT_EQ(ColorOf("CCC"), Color::White()) << "not started yet: no cases";
    for (const auto& row : list->Rows())
    {
        if (row.country._id == "CCC")
        {
            EXPECT_EQ(row.caseInfo.day, -5) << "its empty record carries its id and reaches the row";
        }
    }
    // After one step each row carries the record's date, CCC included, although it was blank
    // before.
    StepDays(1);
    for (const auto& row : list->Rows())
        EXPECT_EQ(row.caseInfo.date, Record().date) << row.country._id;
    // The top bar is compared with a sum over the rows on show, so the list and the totals cannot
    // drift apart unnoticed.
    auto sums = WorldStatPanelController::SumRows(list->WorldStatList());
    EXPECT_EQ(topbar.totals, (std::vector<int32_t>{sums.totalCase, sums.death, sums.recovery}));
    ASSERT_FALSE(topbar.dates.empty());
    EXPECT_EQ(topbar.dates.back(), "02-01-2020");
}

TEST_F(WorldStatPanelControllerTest, ACountryWithoutARecordOfTheDateKeepsItsRowAndIsColouredAsNoCases)
{
    LoadWithViews();
    NewGame();
    StepDays(1);
    // BBB's row as it stands before its record is taken away, for the comparison at the end.
    CountryCaseInfo shown;
    for (const auto& row : list->Rows())
        if (row.country._id == "BBB")
            shown = row.caseInfo;
    // Edits the record the backend holds, removing BBB's newest day. Its last case record is then
    // older than the game's date.
    for (auto& h : network->lastLoaded->countryHistories)
        if (h._id == "BBB")
            h.olderCaseInfos.pop_back();
    // Adding zero adm changes no value, but it makes the backend deliver its record again, which
    // drives the views through another update.
    Do(system->AddAdm(0.0f));
    for (const auto& row : list->Rows())
    {
        if (row.country._id == "BBB")
        {
            EXPECT_EQ(row.caseInfo, shown) << "the row keeps what it showed";
        }
    }
    // The list and the map differ on purpose: the row keeps its old numbers while the colour falls
    // back to that of no cases.
    EXPECT_EQ(ColorOf("BBB"), Color::White());
    EXPECT_EQ(ColorOf("AAA"), Color::Hex(0xFF0000));
}

TEST_F(WorldStatPanelControllerTest, WorldTotalsTruncateEachValueBeforeAdding)
{
    // 10.9, 20.9 and 30.9 count as 10 + 20 + 30 = 60, whereas truncating their sum of 62.7 would
    // give 62. -0.5 becomes 0, not -1, so truncation goes toward zero.
    struct Case
    {
        std::vector<float> totals;
        int32_t expected;
    } cases[] = {
        {{10.9f, 20.9f, 30.9f}, 60},
        {{}, 0},
        {{-0.5f, 1.99f}, 1},
        {{3.0e9f, 5.0f}, 2147483647}, // each value saturates, and so does the sum
    };
    for (const auto& c : cases)
    {
        std::vector<CountryCaseInfo> rows;
        for (float t : c.totals)
        {
            // The same value goes into the three fields, so one expected number checks all three
            // sums.
            CountryCaseInfo r;
            r.totalCaseCount = t;
            r.deathCount = t;
            r.recoveryCount = t;
            rows.push_back(r);
        }
        auto sums = WorldStatPanelController::SumRows(rows);
        EXPECT_EQ(sums.totalCase, c.expected);
        EXPECT_EQ(sums.death, c.expected);
        EXPECT_EQ(sums.recovery, c.expected);
    }
}

TEST_F(WorldStatPanelControllerTest, AReactivationIgnoresTheLoadsOfTheEarlierOne)
{
    platform::SceneManager::LoadSceneNow("GameScene");
    // Switching off and on at once starts the loads a second time while the first ones are still
    // under way. If those were counted as well, the roster would hold six countries instead of
    // three.
    table->SetEnabled(false);
    table->SetEnabled(true);
    ASSERT_TRUE(StepUntil([&] { return table->countries.size() == 3; }, 300));
    // Leaves time for late results of the first activation to arrive before the final count.
    Step(30);
    EXPECT_EQ(table->countries.size(), 3u);
}

TEST_F(WorldStatPanelControllerTest, TheTestVariantReplaysEveryCountryToItsDate)
{
    TestCountries* test = nullptr;
    std::vector<std::string> texts;
    platform::SceneManager::RegisterScene("TestCountriesScene",
                                          [&](Scene& s)
                                          {
                                              auto* o = s.CreateObject("World");
                                              list = o->AddComponent<WorldStatListModel>();
                                              test = o->AddComponent<TestCountries>();
                                              test->countryNames = countryNames;
                                              test->dateText = [&](const std::string& t)
                                              { texts.push_back(t); };
                                          });
    platform::SceneManager::LoadSceneNow("TestCountriesScene");
    // 30 steps stay short of the one-second delay; the 40 that follow take the total past it.
    Step(30);
    EXPECT_TRUE(list->Rows().empty()) << "the table is filled one second after the loads start";
    Step(40);
    ASSERT_EQ(list->Rows().size(), 3u);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "01-01-2020");
    // The rows and the date text change within the call itself, with no step in between.
    test->GoNextDay();
    EXPECT_EQ(texts.back(), "02-01-2020");
    for (const auto& row : list->Rows())
    {
        // The expected row is calculated afresh from the country's own data up to the shown date.
        // It involves no player record, and no earlier row feeds into it.
        auto expected = CountryExtensions::CalculateCase(row.country, test->Date(), test->pandemiSettings);
        ASSERT_TRUE(expected);
        EXPECT_EQ(row.caseInfo, *expected) << row.country._id;
    }
    test->GoPreviousDay();
    EXPECT_EQ(test->Date().ToString(), "01-01-2020");
}

} // namespace
