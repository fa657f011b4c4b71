// The world statistics list: rows made once per country, the stable order by each key shown in the
// display order, the order toggle, the scroll hints, the player's highlighted row and the failures.
#include "screens/worldstat/WorldStatFixture.h"

#include "platform/Log.h"

#include <limits>
#include <stdexcept>

using namespace platform;
using namespace game;
using namespace worldstat_test;

namespace
{

using WorldStatPanelFillerTest = WorldStatFixture;

// Drives the list filler from outside: tests send countries and records in, then compare the
// filler's list, the content's children, the hint alphas and the row texts with expected values.
// The ordering test runs a table of OrderCase entries through one filler, clearing it before each
// entry. Tests that scroll step frames first, because the list has to be laid out before it has a
// position to move. The failure tests use a throwing listener and a template without a controller,
// and check both the log and the list afterwards.
struct OrderCase
{
    const char* name;
    CaseInfoType type;
    std::vector<CountryCaseInfo> records; // given in this order
    std::vector<std::string> expected;
};

// Each entry is refilled from nothing and checked in the list and on display, so a sort that
// reorders only one of the two fails.
TEST_F(WorldStatPanelFillerTest, RowsOrderByEachKeyLargestFirstAndTiesKeepTheirOrder)
{
    // The entries are chosen so that a wrong key or comparison shows. Deaths of 1, 30 and 7 give
    // BBB, CCC, AAA, while the totals would give AAA, BBB, CCC. The fractions 10.25, 10.5 and 10.0
    // all truncate to 10, so comparing whole numbers would leave AAA first. NaN compares false
    // with every number, so a plain greater-than is no valid sort order for it.
    const OrderCase cases[] = {
        {"ties keep creation order",
         CaseInfoType::TOTAL_CASE,
         {MakeRecord("AAA", 500), MakeRecord("BBB", 900), MakeRecord("CCC", 500)},
         {"BBB", "AAA", "CCC"}},
        {"deaths",
         CaseInfoType::DEATH,
         {MakeRecord("AAA", 900, 1), MakeRecord("BBB", 500, 30), MakeRecord("CCC", 100, 7)},
         {"BBB", "CCC", "AAA"}},
        {"recoveries",
         CaseInfoType::RECOVERY,
         {MakeRecord("AAA", 900, 0, 3), MakeRecord("BBB", 500, 0, 3), MakeRecord("CCC", 100, 0, 80)},
         {"CCC", "AAA", "BBB"}},
        {"fractions count",
         CaseInfoType::TOTAL_CASE,
         {MakeRecord("AAA", 10.25f), MakeRecord("BBB", 10.5f), MakeRecord("CCC", 10.0f)},
         {"BBB", "AAA", "CCC"}},
        {"a count that is no number goes last",
         CaseInfoType::TOTAL_CASE,
         {MakeRecord("AAA", std::numeric_limits<float>::quiet_NaN()), MakeRecord("BBB", 1),
          MakeRecord("CCC", 2)},
         {"CCC", "BBB", "AAA"}},
    };
    // Enough ties that an unstable sort would shuffle them.
    OrderCase many{"many ties", CaseInfoType::TOTAL_CASE, {}, {}};
    // Forty records share 500 except T20 with 900. The expected order is T20, then T0 to T19, then
    // T21 to T39, which is creation order and not alphabetical order.
    for (int i = 0; i < 40; ++i)
    {
        std::string id = "T" + std::to_string(i);
        many.records.push_back(MakeRecord(id, i == 20 ? 900.0f : 500.0f));
        if (i != 20)
            many.expected.push_back(id);
    }
    many.expected.insert(many.expected.begin(), "T20");
    std::vector<OrderCase> all(std::begin(cases), std::end(cases));
    all.push_back(many);
    for (const auto& c : all)
    {
        SCOPED_TRACE(c.name);
        filler->Clear();
        // A frame passes so that the previous entry's rows have left the content before
        // DisplayOrder walks its children.
        Step(1);
        // The key is set as a plain field, without a call to Order, so the sorting seen below is
        // what Notify does with the stored key.
        filler->orderType = c.type;
        Fill(c.records);
        EXPECT_EQ(ListOrder(), c.expected);
        EXPECT_EQ(DisplayOrder(), c.expected) << "the rows stand under their parent in list order";
    }
}

// Sorting starts from the current order and not from creation order, so a result depends on the
// sorts before it.
TEST_F(WorldStatPanelFillerTest, ARecordUpdateReordersFromThePreviousOrder)
{
    Fill({MakeRecord("AAA", 500, 5), MakeRecord("BBB", 900, 5), MakeRecord("CCC", 500, 9)});
    ASSERT_EQ(ListOrder(), (std::vector<std::string>{"BBB", "AAA", "CCC"}));
    // By deaths, AAA and BBB tie: they keep the order they had by total cases.
    filler->OrderByDeath();
    // CCC leads with 9 deaths. BBB and AAA both have 5, and BBB stays ahead although AAA was
    // created first.
    EXPECT_EQ(ListOrder(), (std::vector<std::string>{"CCC", "BBB", "AAA"}));
    // Gives BBB with 900, then CCC before AAA, both at 500, since CCC was ahead in the order by
    // deaths. The update to 2000 then lifts CCC above BBB.
    filler->OrderByTotalCase();
    ASSERT_TRUE(filler->Notify(MakeRecord("CCC", 2000, 9)));
    EXPECT_EQ(ListOrder(), (std::vector<std::string>{"CCC", "BBB", "AAA"}));
    EXPECT_EQ(DisplayOrder(), ListOrder());
    ASSERT_TRUE(filler->Notify(MakeRecord("AAA", 5000, 5)));
    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"AAA", "CCC", "BBB"}));
}

TEST_F(WorldStatPanelFillerTest, AnUnknownOrderKeyLeavesTheOrderAsItIs)
{
    // Filling already sorts by total cases: 3, 2, 1 gives BBB, CCC, AAA. As this differs from
    // creation order, a fallback to creation order would be noticed too.
    Fill({MakeRecord("AAA", 1), MakeRecord("BBB", 3), MakeRecord("CCC", 2)});
    filler->Order(static_cast<CaseInfoType>(7));
    EXPECT_EQ(ListOrder(), (std::vector<std::string>{"BBB", "CCC", "AAA"}));
}

TEST_F(WorldStatPanelFillerTest, AToggleCyclesTheKeysAndScrollsToTheTop)
{
    std::vector<CountryCaseInfo> records;
    // Totals rise with i, deaths fall and recoveries repeat 0, 1, 2, so the three keys give three
    // different orders.
    for (int i = 0; i < 8; ++i)
        records.push_back(MakeRecord("C" + std::to_string(i), static_cast<float>(i),
                                     static_cast<float>(8 - i), static_cast<float>(i % 3)));
    Fill(records);
    Step(2); // lay the 800-unit list out in its 300-unit view
    // The list starts on total cases, so three toggles pass through the other two keys and come
    // back to it.
    const CaseInfoType expected[] = {CaseInfoType::DEATH, CaseInfoType::RECOVERY, CaseInfoType::TOTAL_CASE};
    for (CaseInfoType next : expected)
    {
        // Each round starts at the bottom, where the position is 0, so reaching 1 can only come
        // from the toggle. No frame is stepped after it: position and hints must be right when the
        // call returns.
        scroll->SetVerticalNormalizedPosition(0.0f);
        ASSERT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
        filler->ToogleChangeOrder();
        EXPECT_EQ(filler->orderType, next);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f) << "back at the top";
        EXPECT_FLOAT_EQ(leftArrow->tintColor().a, 0.0f);
        EXPECT_FLOAT_EQ(rightArrow->tintColor().a, 0.9f);
    }
    EXPECT_EQ(ListOrder().front(), "C7") << "by total cases again";
}

// The left alpha is 0.9 times (1 - y) and the right alpha is 0.9 times y, so the middle position
// 0.5 gives 0.45 for both. The handler is called directly, which needs no rows and no layout.
TEST_F(WorldStatPanelFillerTest, TheScrollHintsFadeWithThePosition)
{
    struct HintCase
    {
        float y;
        float left;
        float right;
    };
    const HintCase cases[] = {{1.0f, 0.0f, 0.9f}, {0.0f, 0.9f, 0.0f}, {0.5f, 0.45f, 0.45f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.y);
        filler->OnScrolled({0.0f, c.y});
        EXPECT_NEAR(leftArrow->tintColor().a, c.left, 1e-6f);
        EXPECT_NEAR(rightArrow->tintColor().a, c.right, 1e-6f);
        EXPECT_EQ(leftArrow->color, Color::White()) << "only the alpha changes";
    }
}

TEST_F(WorldStatPanelFillerTest, TheHintsFollowTheScrollViewOnlyWhileTheListIsActive)
{
    std::vector<CountryCaseInfo> records;
    for (int i = 0; i < 8; ++i)
        records.push_back(MakeRecord("C" + std::to_string(i), static_cast<float>(i)));
    Fill(records);
    Step(2);
    // Settles the list at the top first, so the move to 0 below is a real change for the scroll
    // view to report.
    filler->ScrollTop();
    Step(1);
    scroll->SetVerticalNormalizedPosition(0.0f);
    Step(1); // the scroll view reports its change after the frame's updates
    EXPECT_NEAR(leftArrow->tintColor().a, 0.9f, 1e-5f);
    EXPECT_NEAR(rightArrow->tintColor().a, 0.0f, 1e-5f);

    filler->SetEnabled(false);
    // Going back to the top would set the left alpha to 0 if the filler still listened; a value
    // still at 0.9 shows that it does not.
    scroll->SetVerticalNormalizedPosition(1.0f);
    Step(1);
    EXPECT_NEAR(leftArrow->tintColor().a, 0.9f, 1e-5f) << "unsubscribed";
}

TEST_F(WorldStatPanelFillerTest, RowsShowTheirCountryAndTruncatedCounts)
{
    // Each value tells truncation from another method: rounding 1234567.9 would give 1,234,568,
    // and rounding -2.7 down would give -3 instead of -2.
    Fill({MakeRecord("AAA", 1234567.9f, 1234.5f, -2.7f)});
    auto* row = filler->Find("AAA");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->view.nameText.get()->orjinalData, "${Country_AAA}");
    EXPECT_EQ(row->view.totalCaseText.get()->text(), "1,234,567") << "truncated, not rounded";
    EXPECT_EQ(row->view.deathText.get()->text(), "1,234");
    EXPECT_EQ(row->view.recoveryText.get()->text(), "-2");
    EXPECT_EQ(row->view.flagImage.get()->sprite, nullptr) << "the test country has no flag";
}

TEST_F(WorldStatPanelFillerTest, ThePlayersRowKeepsTheActiveColourAfterEveryUpdate)
{
    selectedCountry = "BBB";
    Fill({MakeRecord("AAA", 10), MakeRecord("BBB", 5)});
    auto* player = filler->Find("BBB");
    auto* other = filler->Find("AAA");
    // The updates make the rows change places: at 60 the player's row passes the other one, which
    // then gets 61 and moves back in front. The colour must follow the country and not the
    // position.
    for (float cases : {6.0f, 60.0f, 0.0f})
    {
        ASSERT_TRUE(filler->Notify(MakeRecord("BBB", cases)));
        ASSERT_TRUE(filler->Notify(MakeRecord("AAA", cases + 1)));
        EXPECT_EQ(player->view.background.get()->color, player->activeColor) << cases;
        EXPECT_EQ(other->view.background.get()->color, other->passiveColor) << cases;
    }
    // Without a player record no row is the player's.
    selectedCountry.reset();
    // The player's country is looked up during an update, so the row needs a new record before it
    // loses the active colour.
    ASSERT_TRUE(filler->Notify(MakeRecord("BBB", 1)));
    EXPECT_EQ(player->view.background.get()->color, player->passiveColor);
}

TEST_F(WorldStatPanelFillerTest, RowsAreMadeOncePerCountryAndRecordsOfOtherCountriesAreIgnored)
{
    EXPECT_TRUE(filler->CreateIfNotExist(MakeCountry("AAA")));
    EXPECT_FALSE(filler->CreateIfNotExist(MakeCountry("AAA")));
    EXPECT_EQ(filler->worldStatList.size(), 1u);
    EXPECT_FALSE(filler->Notify(MakeRecord("ZZZ", 5)));
    // AAA's row has no record yet, so its stored record id is empty as well; an empty id must
    // still not match that row.
    EXPECT_FALSE(filler->Notify(MakeRecord("", 5))) << "a record that was not found";
    EXPECT_EQ(filler->Find("AAA")->GetCaseInfo()._id, "") << "untouched";
    EXPECT_EQ(filler->WorldStatList().size(), 1u);
}

TEST_F(WorldStatPanelFillerTest, ClearDestroysTheRowsAndEmptiesTheList)
{
    Fill({MakeRecord("AAA", 1), MakeRecord("BBB", 2)});
    // A row destroyed elsewhere is skipped.
    Destroy(filler->Find("AAA")->gameObject());
    // After this frame the row is gone but the list still has an entry for it, which Clear has to
    // pass over.
    Step(1);
    filler->Clear();
    EXPECT_TRUE(filler->worldStatList.empty());
    Step(1);
    EXPECT_EQ(content->ChildCount(), 0u);
    EXPECT_TRUE(filler->CreateIfNotExist(MakeCountry("AAA"))) << "a new row after the clear";
}

TEST_F(WorldStatPanelFillerTest, AnErrorWhileUpdatingARowIsLoggedAndTheListStaysUsable)
{
    Fill({MakeRecord("AAA", 1), MakeRecord("BBB", 2)});
    bool fail = true;
    // The exception starts in a listener that runs inside Notify. Notify catches it, logs the
    // message and returns false. The listener stays subscribed, so the flag is what lets later
    // updates succeed.
    filler->OnOrderChanged.Add(
        [&](CaseInfoType)
        {
            if (fail)
                throw std::runtime_error("listener failed");
        });
    LogCapture log;
    EXPECT_FALSE(filler->Notify(MakeRecord("AAA", 5)));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "WorldStatPanelFiller CreateListItem Error. Message = listener failed"));
    fail = false;
    EXPECT_TRUE(filler->Notify(MakeRecord("BBB", 9)));
    EXPECT_EQ(ListOrder(), (std::vector<std::string>{"BBB", "AAA"}));
}

TEST_F(WorldStatPanelFillerTest, ATemplateWithoutARowControllerMakesNoRow)
{
    filler->listItemTemplate = [](GameObject& o) { o.AddComponent<RectTransform>(); };
    LogCapture log;
    EXPECT_FALSE(filler->CreateIfNotExist(MakeCountry("AAA")));
    EXPECT_TRUE(filler->worldStatList.empty());
    // Counted without stepping a frame, so the rejected row must be out of the content by the time
    // the call returns.
    EXPECT_EQ(content->ChildCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

} // namespace
