// The decision rules on the one assembly: the country's effective decisions and their states, the
// costs due, the combined effect with the disabler rule, the switch with its "can do" query (a
// switch the player cannot pay or that is locked is refused before the backend is asked), the
// late signal after a switch, and the states of a reloaded game.
#include "state/play/GameSceneFixture.h"

using namespace platform;
using namespace game;

namespace
{

class DecisionRulesTest : public testing_support::GameSceneFixture
{
protected:
    // The scene is loaded for each test but no game is started, so a test has to call `NewGame`
    // before it reads decisions or balances.
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        LoadGameScene();
    }
};

TEST_F(DecisionRulesTest, TheListHoldsTheCountrysEffectiveDecisionsInOrder)
{
    EXPECT_FALSE(decisions->isFilled) << "no record, no list";
    EXPECT_TRUE(decisions->CalculateDecisionOveralEfect().Equals(DecisionEffect{}));
    NewGame();
    ASSERT_TRUE(decisions->isFilled);
    ASSERT_EQ(decisions->items.size(), 5u);
    // The order matters: tests here address decisions by position, so index 2 means dec03
    // throughout.
    const char* ids[] = {"dec01", "dec02", "dec03", "dec04", "dec05"};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(decisions->items[i].model._id, ids[i]);
        EXPECT_FALSE(decisions->items[i].isOn);
        EXPECT_EQ(decisions->IndexOf(ids[i]), std::optional<size_t>(i));
    }
    EXPECT_FALSE(decisions->IndexOf("dec99").has_value());
    // dec05 has a country override. It replaces the effect and both costs, and the list holds the
    // merged result rather than the catalogue entry.
    const AdmDecision& overridden = decisions->items[4].model;
    EXPECT_EQ(overridden.pmEffect, -0.05f);
    EXPECT_EQ(overridden.admCost, 7.0f);
    EXPECT_EQ(overridden.moneyCost, 70.0f);
    EXPECT_EQ(overridden.title, "Decision_Schools") << "other fields keep the catalogue's";
}

TEST_F(DecisionRulesTest, CostsDueFollowTheItemsState)
{
    NewGame();
    // The two flags are `isOn` and `isOnBefore`; neither set means never used, so the full price
    // is due.
    DecisionItem item{Decision("dec01"), false, false};
    EXPECT_EQ(item.AdmCostDue(), 20.0f);
    EXPECT_EQ(item.MoneyCostDue(), 500.0f);
    // Switching off is free.
    item.isOn = item.isOnBefore = true;
    EXPECT_EQ(item.AdmCostDue(), 0.0f);
    EXPECT_EQ(item.MoneyCostDue(), 0.0f);
    // Off but used before: switching on again costs 5 adm instead of 20, and no money.
    item.isOn = false;
    EXPECT_EQ(item.AdmCostDue(), 5.0f);
    EXPECT_EQ(item.MoneyCostDue(), 0.0f);
}

TEST_F(DecisionRulesTest, TheCanDoQueryNeedsTheCostsDueAndNoDisablerOn)
{
    // dec01 costs 20 adm and 500 money; dec02 (10 adm) is locked while dec01 is on.
    NewGame();
    // The query searches this list for disablers, so dec01 has to be in it for dec02 to be locked.
    std::vector<DecisionItem> list{{Decision("dec01"), false, false}, {Decision("dec02"), false, false}};
    // With 19 adm dec01 is out of reach, but dec02 needs 10 and no money, so it stays possible.
    // Having exactly the cost is enough.
    struct Case
    {
        const char* name;
        float adm;
        float money;
        bool dec01On;
        bool canDec01;
        bool canDec02;
    } cases[] = {
        {"nothing", 0, 0, false, false, false},
        {"exactly the costs", 20, 500, false, true, true},
        {"one adm short", 19, 500, false, false, true},
        {"one money short", 20, 499, false, false, true},
        {"dec01 on: off is free, dec02 locked", 0, 0, true, true, false},
        {"dec01 on and plenty: dec02 still locked", 1000, 1000, true, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both flags move together, as they do after a real switch; dec01 then owes nothing, which
        // is why it can be switched with 0 and 0.
        list[0].isOn = list[0].isOnBefore = c.dec01On;
        EXPECT_EQ(DecisionRules::CanToogleDecision(list, 0, c.adm, c.money), c.canDec01);
        EXPECT_EQ(DecisionRules::CanToogleDecision(list, 1, c.adm, c.money), c.canDec02);
    }
    EXPECT_FALSE(DecisionRules::CanToogleDecision(list, 2, 1000, 1000)) << "no such item";
}

TEST_F(DecisionRulesTest, ASwitchThePlayerCannotPayIsRefusedBeforeTheBackendIsAsked)
{
    NewGame();
    EXPECT_FALSE(decisions->CanToogleDecision(2)) << "dec03 costs 30 adm";
    auto refused = decisions->ToogleDecision(2);
    EXPECT_TRUE(refused.IsFailed());
    // The task has failed already; the steps make sure that no delayed event follows.
    Step(3);
    EXPECT_TRUE(events.empty()) << "nothing was asked of the backend";
    EXPECT_FALSE(decisions->items[2].isOn);
    EXPECT_EQ(system->LastAdmInfo().admValue, 0.0f);
}

TEST_F(DecisionRulesTest, ASwitchRestoresTheStatesAndSignalsInTheLateUpdate)
{
    NewGame();
    // Exactly dec03's price, so the balance ends at 0.
    Give(30, 0);
    std::vector<size_t> changed;
    int loaded = 0;
    // Attached after `Give`, whose own record would otherwise be counted among the loads.
    decisions->OnDecisionStateChanged.Add([&](size_t i) { changed.push_back(i); });
    decisions->OnStatesLoaded.Add([&] { ++loaded; });
    ASSERT_TRUE(decisions->CanToogleDecision(2));
    auto task = decisions->ToogleDecision(2);
    ASSERT_TRUE(Await(task));
    // The order to keep: the states are restored first, and the change signal follows in the late
    // update, so its listeners see the finished state.
    EXPECT_TRUE(changed.empty()) << "queued for the late update";
    EXPECT_EQ(loaded, 1) << "the states were taken from the new record";
    Step(1);
    EXPECT_EQ(changed, (std::vector<size_t>{2}));
    EXPECT_TRUE(decisions->items[2].isOn);
    EXPECT_TRUE(decisions->items[2].isOnBefore);
    EXPECT_EQ(system->LastAdmInfo().admValue, 0.0f);
}

TEST_F(DecisionRulesTest, ADisabledDecisionContributesNothing)
{
    NewGame();
    Give(1000, 1000);
    // dec02 has to go on first, because dec01 locks it.
    Do(decisions->ToogleDecision(1)); // dec02: pm -0.1, capacity 0.05, disabled by dec01
    EXPECT_FALSE(decisions->IsDisabled(1));
    DecisionEffect alone = decisions->CalculateDecisionOveralEfect();
    EXPECT_EQ(alone.pmEffect, -0.1f);
    EXPECT_EQ(alone.healthCapacityEffect, 0.05f);
    Do(decisions->ToogleDecision(0)); // dec01: pm -0.2, economy -0.1
    EXPECT_TRUE(decisions->IsDisabled(1));
    EXPECT_FALSE(decisions->CanToogleDecision(1)) << "a locked decision can be switched neither on nor off";
    // dec02 is still on but counts for nothing: -0.2 rather than -0.3, and its capacity of 0.05 is
    // gone as well.
    DecisionEffect both = decisions->CalculateDecisionOveralEfect();
    EXPECT_EQ(both.pmEffect, -0.2f);
    EXPECT_EQ(both.economicalEffect, -0.1f);
    EXPECT_EQ(both.healthCapacityEffect, 0.0f);
    Do(decisions->ToogleDecision(2)); // dec03: capacity 0.25
    // The system's own sum follows the same rule: 0.25 and not 0.30.
    EXPECT_EQ(system->CalculateDecisionEffect().healthCapacityEffect, 0.25f);
}

TEST_F(DecisionRulesTest, TheBadgeCountsTheAffordableDecisionsNeverUsed)
{
    NewGame();
    EXPECT_EQ(decisions->NotificationCount(), 0) << "nothing affordable with no adm";
    // dec05 needs 7 adm but also 70 money, so it does not count yet.
    Give(10, 0);
    EXPECT_EQ(decisions->NotificationCount(), 1) << "dec02 (10 adm, no money)";
    Give(1000, 1000);
    EXPECT_EQ(decisions->NotificationCount(), 5);
    // dec05 can be paid and is now used, so it leaves the count; none of the other four gets
    // locked by it.
    Do(decisions->ToogleDecision(4));
    EXPECT_EQ(decisions->NotificationCount(), 4) << "used once, the badge is gone";
}

TEST_F(DecisionRulesTest, DecisionStatesComeBackWithAReloadedGame)
{
    NewGame();
    Give(1000, 1000);
    Do(decisions->ToogleDecision(0));
    // The second switch turns dec01 off again but leaves `isOnBefore` set, a difference the saved
    // game has to keep.
    Do(decisions->ToogleDecision(0));
    Do(decisions->ToogleDecision(3));
    // Pausing stores the game; the scene loaded next reads it back.
    Engine::ApplicationPause(true);
    LoadGameScene();
    ASSERT_TRUE(system->IsLoaded());
    ASSERT_EQ(decisions->items.size(), 5u);
    EXPECT_FALSE(decisions->items[0].isOn);
    EXPECT_TRUE(decisions->items[0].isOnBefore);
    EXPECT_TRUE(decisions->items[3].isOn);
    // All of it comes from dec04. dec01 would add its -0.1 if it had come back switched on.
    EXPECT_EQ(decisions->CalculateDecisionOveralEfect().economicalEffect, -1.0f);
}

} // namespace
