// The economy rules on the one assembly: the country settings loaded for the backend, the five
// "can do" queries (pure table and on the running game), the research day, and the five executes
// with their truncated exchange amounts, refused before the backend is asked when the query says no.
#include "state/play/GameSceneFixture.h"

using namespace platform;
using namespace game;

namespace
{

class EconomicalRulesTest : public testing_support::GameSceneFixture
{
protected:
    // Ends with the scene loaded and no game, which the tests of the settings and of the research
    // badge rely on.
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        LoadGameScene();
    }
};

TEST_F(EconomicalRulesTest, ButtonStatesFollowTheMoneyTheAdmTheLimitsAndTheResearchDay)
{
    CountrySettings s; // research 10000, recovery 500 (5 levels), capacity 100, 150 adm → money, 1500 → adm
    // In the expected states the first value is adm to money, the second money to adm, the third
    // research, and the last two are the upgrades. With 149 adm and 9999 money the first and third
    // drop out, while 9999 still covers the 1500 for the second.
    struct Case
    {
        const char* name;
        float adm;
        float money;
        float research;
        float recovery;
        float capacity;
        int32_t day;
        EconomicalButtonStates expected;
    } cases[] = {
        {"everything", 150, 10000, 0.0f, 0, 2000, 90, {true, true, true, true, true}},
        {"the day before research", 150, 10000, 0.0f, 0, 2000, 89, {true, true, false, true, true}},
        {"research complete", 150, 10000, 1.0f, 0, 2000, 120, {true, true, false, true, true}},
        {"one adm and one step short", 149, 9999, 0.4f, 0, 2000, 120, {false, true, false, true, true}},
        {"last recovery level, capacity at the limit",
         150,
         10000,
         0.4f,
         5,
         3000,
         120,
         {true, true, true, false, false}},
        {"too little for an exchange or an upgrade",
         0,
         99,
         0.0f,
         0,
         2000,
         120,
         {false, false, false, false, false}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        AdmInfo adm;
        adm.admValue = c.adm;
        EconomicalInfo e;
        e.totalMoney = c.money;
        e.vaccineResearch = c.research;
        e.upgratedRecoveryLevel = c.recovery;
        e.totalHealthCareCapacity = c.capacity;
        e.days = c.day;
        // The last two arguments are the capacity limit and the first research day: a capacity of
        // 3000 blocks the upgrade, and day 90 itself already allows research.
        EXPECT_EQ(EconomicalRules::ButtonStates(adm, e, s, 3000.0f, 90), c.expected);
    }
}

TEST_F(EconomicalRulesTest, TheSettingsAndTheResearchDaysAreTheRulesOwn)
{
    ASSERT_TRUE(economy->countrySettings.has_value()) << "loaded with the scene, before any game";
    EXPECT_EQ(*economy->countrySettings, CountrySettings{});
    EXPECT_EQ(economy->vaccineResearchMinDay, 90);
    EXPECT_EQ(economy->vaccineResearchNotificationDay, 150);
    EXPECT_EQ(economy->CurrentButtonStates(), EconomicalButtonStates{}) << "no game: nothing can be done";
}

TEST_F(EconomicalRulesTest, TheResearchBadgeWaitsForItsDayAndTheMoney)
{
    // Both bounds are inclusive and there is no upper one. The badge day of 150 is separate from
    // day 90, when research becomes possible.
    struct Case
    {
        int32_t day;
        float money;
        bool badge;
    } cases[] = {{150, 10000.0f, true}, {150, 9999.0f, false}, {149, 10000.0f, false}, {400, 50000.0f, true}};
    for (const auto& c : cases)
    {
        EconomicalInfo e;
        e.days = c.day;
        e.totalMoney = c.money;
        EXPECT_EQ(economy->IsVaccineResearchNotification(e), c.badge) << c.day << " " << c.money;
    }
}

TEST_F(EconomicalRulesTest, ActionsThePlayerCannotTakeAreRefusedBeforeTheBackendIsAsked)
{
    NewGame(); // no adm, no money
    // A new game has neither adm nor money, so each of the five fails on its costs, research on
    // its day as well.
    EXPECT_TRUE(economy->VaccineResearch().IsFailed());
    EXPECT_TRUE(economy->HealthCareCapacityUpgrade().IsFailed());
    EXPECT_TRUE(economy->RecoveryLevelUpgrade().IsFailed());
    EXPECT_TRUE(economy->ExchangeAdmToMoney().IsFailed());
    EXPECT_TRUE(economy->ExchangeMoneyToAdm().IsFailed());
    // Gives an unwanted backend call the time to raise an event.
    Step(3);
    EXPECT_TRUE(events.empty()) << "nothing was asked of the backend";
    EXPECT_EQ(system->LastEconomicalInfo().totalMoney, 0.0f);
}

TEST_F(EconomicalRulesTest, ResearchWaitsForTheResearchDay)
{
    // Shortens the wait from 90 days to 3. With 50000 money on hand the day is the only thing left
    // to refuse the research.
    economy->vaccineResearchMinDay = 3;
    NewGame();
    Give(0, 50000);
    StepDays(2);
    EXPECT_FALSE(economy->CanVaccineResearch()) << "day 2";
    EXPECT_TRUE(economy->VaccineResearch().IsFailed());
    StepDays(1);
    EXPECT_TRUE(economy->CanVaccineResearch()) << "day 3";
    Do(economy->VaccineResearch());
    // One step of five levels, 1/5.
    EXPECT_EQ(system->LastEconomicalInfo().vaccineResearch, 0.2f);
}

TEST_F(EconomicalRulesTest, TheFiveActionsPassTheSettingsAndTruncatedExchangeAmounts)
{
    // Allows research on the first day, so the test needs no day steps that would alter the
    // balances.
    economy->vaccineResearchMinDay = 0;
    NewGame();
    Give(20, 0);
    // The first number is paid, the second received, each truncated: 20 - 10 = 10 adm and 99
    // money. The way back pays 15 money for 100 adm, leaving 84 and 110.
    economy->countrySettings->admToMoneyExchange = {10.7f, 99.9f};
    economy->countrySettings->moneyToAdmExchange = {15.9f, 100.2f};
    events.clear();
    Do(economy->ExchangeAdmToMoney());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:1", "exchange:0"}));
    EXPECT_EQ(system->LastAdmInfo().admValue, 10.0f);
    EXPECT_EQ(system->LastEconomicalInfo().totalMoney, 99.0f);
    Do(economy->ExchangeMoneyToAdm());
    EXPECT_EQ(system->LastAdmInfo().admValue, 110.0f);
    EXPECT_EQ(system->LastEconomicalInfo().totalMoney, 84.0f);
    // 84 + 10516 = 10600, exactly the price of the three actions that follow, so the research,
    // coming last, is paid with the final 10000 and the balance ends at 0.
    Give(0, 10516.0f);
    Do(economy->HealthCareCapacityUpgrade());
    Do(economy->RecoveryLevelUpgrade());
    Do(economy->VaccineResearch());
    EconomicalInfo e = system->LastEconomicalInfo();
    EXPECT_EQ(e.totalHealthCareCapacity, 2000.0f);
    EXPECT_EQ(e.upgratedRecoveryLevel, 1.0f);
    EXPECT_EQ(e.vaccineResearch, 0.2f);
    EXPECT_EQ(e.totalMoney, 10600.0f - 100.0f - 500.0f - 10000.0f);
}

} // namespace
