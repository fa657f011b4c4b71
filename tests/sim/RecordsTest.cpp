// Fresh records' defaults, derived properties of event answers, decision effects and overrides.
#include "sim/AdmDecision.h"
#include "sim/CounryCaseExplosionRate.h"
#include "sim/CountryCaseInfo.h"
#include "sim/CountryInfoLogSettings.h"
#include "sim/CountrySettings.h"
#include "sim/DecisionEffect.h"
#include "sim/EconomyRecords.h"
#include "sim/GameEvent.h"
#include "sim/PandemiSettings.h"
#include "sim/StaticStrings.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;

TEST(SimRecords, FreshCountryPandemiInfoListsTwelveDecisions)
{
    CountryPandemiInfo info;
    ASSERT_EQ(info.decisionList.size(), 12u);
    for (size_t i = 0; i < 12; ++i)
    {
        char expected[8];
        // The ids count from 1 with two digits, so index 0 is dec01 and index 11 is dec12; five
        // characters and the terminator fit the buffer of 8.
        std::snprintf(expected, sizeof expected, "dec%02zu", i + 1);
        EXPECT_EQ(info.decisionList[i].AdmDecisionId(), expected);
        // With the override flag off, the zeros that follow do not mean a free decision without
        // effect: EffectiveDecision then takes the catalogue's numbers.
        EXPECT_FALSE(info.decisionList[i].IsOverride());
        EXPECT_EQ(info.decisionList[i].pmEffect, 0.0f);
        EXPECT_EQ(info.decisionList[i].moneyCost, 0.0f);
    }
    EXPECT_EQ(info.difficulty, CountryDifficulty::EASY);
    // Without a start date and phase lengths a fresh country cannot be simulated; both have to
    // come from data first.
    EXPECT_FALSE(info.startDate);
    EXPECT_TRUE(info.phaseDayCount.empty());
    EXPECT_EQ(info.deathRatioPenalty, 0.5f);
    EXPECT_EQ(info.recoveryDayPenalty, 0);
    EXPECT_EQ(info.defaultHealthCareCapacity, 1000.0f);
    EXPECT_EQ(info.healthCareCapacityLimit, 75000.0f);
    EXPECT_EQ(info.healthCareCapacityUpgradeAmount, 1000.0f);
}

TEST(SimRecords, FreshPandemiSettingsHasSevenPhasesInOrder)
{
    PandemiSettings settings;
    struct Row
    {
        PandemiPhaseType type;
        float start, end;
    };
    // From BOOM on, each phase starts at the ratio where the one before ended, for example 0.4
    // between BOOM and START. The exception is the jump from 0.17 to 0.75 after INCUBATION.
    const Row rows[] = {
        {PandemiPhaseType::INCUBATION, 0.01f, 0.17f},  {PandemiPhaseType::BOOM, 0.75f, 0.4f},
        {PandemiPhaseType::START, 0.4f, 0.2f},         {PandemiPhaseType::RISE, 0.2f, 0.1f},
        {PandemiPhaseType::STABLE, 0.1f, 0.05f},       {PandemiPhaseType::FALL, 0.05f, 0.01f},
        {PandemiPhaseType::DISSAPPEAR, 0.01f, 0.002f},
    };
    ASSERT_EQ(settings.phases.size(), 7u);
    for (size_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ(settings.phases[i].type, rows[i].type);
        EXPECT_EQ(settings.phases[i].startRatio, rows[i].start);
        EXPECT_EQ(settings.phases[i].endRatio, rows[i].end);
        // Comparing addresses proves that FindPhase points into the phases vector and returns no
        // copy, so the pointer is valid only as long as that vector is not resized.
        EXPECT_EQ(settings.FindPhase(rows[i].type), &settings.phases[i]);
    }
    EXPECT_EQ(settings.deathRatePerHealthCareLevel, 0.09f);
    EXPECT_EQ(settings.minRecoveryDay, 23);
    EXPECT_EQ(settings.teenCriticalRatio, 0.0f);
    EXPECT_EQ(settings.adultCriticalRatio, 0.0f);
    EXPECT_EQ(settings.elderCriticalRatio, 0.0f);
    // The active country's settings are absent by default, and CalculateMyNextDayCase gives no
    // record without them.
    EXPECT_FALSE(settings.activeCountrySettings);

    ActiveCountryPandemiSettings acs;
    // One start speed per GameDifficulty value, from EASY with 0.3 to DOOMSDAY, value 4, with 0.5.
    // A shorter list leaves the higher difficulties without a speed.
    EXPECT_EQ(acs.spreadStartSpeeds, (std::vector<float>{0.3f, 0.35f, 0.4f, 0.45f, 0.5f}));
    EXPECT_EQ(acs.spreadEndSpeed, 0.005f);
    EXPECT_EQ(acs.spreadDay, 120.0f);
}

TEST(SimRecords, FreshCountrySettingsAndSmallRecords)
{
    CountrySettings s;
    EXPECT_EQ(s.financeExpenceIncomeRatio, 0.25f);
    EXPECT_EQ(s.admIncomePerAdministrationLevel, 10.0f);
    EXPECT_EQ(s.moneyIncomePerEconomicalLevel, 100.0f);
    EXPECT_EQ(s.vaccineResearchCostPerLevel, 10000.0f);
    EXPECT_EQ(s.vaccineResearchLevelCount, 5);
    EXPECT_EQ(s.healthCareCapacityUpgradeCost, 100.0f);
    EXPECT_EQ(s.recoveryUpgradeCostPerLevel, 500.0f);
    EXPECT_EQ(s.recoveryLevelCount, 5);
    EXPECT_EQ(s.admToMoneyExchange, (ValuePair{150.0f, 1000.0f}));
    EXPECT_EQ(s.moneyToAdmExchange, (ValuePair{1500.0f, 100.0f}));

    GameEvent e;
    EXPECT_EQ(e.type, GE_Type::GOOD);
    EXPECT_TRUE(e.isRepeatable);
    EXPECT_TRUE(e.decisions.empty());

    // These defaults decide the shape of the short case log line: date, total with its increment,
    // phase, deaths and recoveries.
    CountryInfoLogSettings log;
    EXPECT_FALSE(log.showDay);
    EXPECT_TRUE(log.showDate);
    EXPECT_TRUE(log.showPhaseType);
    EXPECT_FALSE(log.showIncreaseRate);
    EXPECT_TRUE(log.showTotalCaseCount);
    EXPECT_TRUE(log.showDeathCount);
    EXPECT_TRUE(log.showRecoveryCount);
    EXPECT_FALSE(log.showActiveCaseCount);
    EXPECT_FALSE(log.showCriticalCaseCount);
    EXPECT_TRUE(log.showTotalCaseIncrement);
    EXPECT_FALSE(log.showDeathIncrement);
    EXPECT_FALSE(log.showRecoveryIncrement);
    // No filter entries means that no country is left out of the log.
    EXPECT_TRUE(log.filterCountries.empty());

    CountryCaseInfo c;
    EXPECT_TRUE(c._id.empty());
    EXPECT_FALSE(c.date);
    EXPECT_EQ(c.totalCaseCount, 0.0f);
}

TEST(SimRecords, EnumerationValuesAndNames)
{
    // The numbers are fixed here because code converts between integers and these values, so
    // inserting an enumerator in the middle would shift the meaning of the ones after it.
    EXPECT_EQ(ToInt(GameDifficulty::DOOMSDAY), 4);
    EXPECT_EQ(ToInt(CountryDifficulty::INSANE), 3);
    EXPECT_EQ(ToInt(PandemiPhaseType::DISSAPPEAR), 6);
    EXPECT_EQ(ToInt(GE_Type::TROLL), 2);
    EXPECT_EQ(ToInt(GE_DecisionCostType::MONEY), 3);
    EXPECT_EQ(ToInt(GE_DecisionEffectType::HEALTCARE_RECOVERY_LEVEL), 5);
    EXPECT_EQ(ToInt(GE_DecisionEffectType::MONEY), 8);
    EXPECT_EQ(ToInt(ExchangeType::MoneyToAdm), 1);
    EXPECT_EQ(ToString(PandemiPhaseType::RISE), "RISE");
    // 7 is one past DISSAPPEAR, the last phase; the name lookup answers with a placeholder for it.
    EXPECT_EQ(ToString(static_cast<PandemiPhaseType>(7)), "?");
    EXPECT_EQ(EnumFromInt<GE_DecisionEffectType>(8), GE_DecisionEffectType::MONEY);
    // Conversion from an integer checks both ends of the range: 8 is the last effect type, so 9
    // gives nothing, and neither does −1.
    EXPECT_FALSE(EnumFromInt<GE_DecisionEffectType>(9));
    EXPECT_FALSE(EnumFromInt<GameDifficulty>(-1));
}

TEST(SimRecords, IconTagsAreExactTexts)
{
    EXPECT_EQ(StaticStrings::ADM_ICON, "<sprite=\"Rome\" name=\"Rome\">");
    EXPECT_EQ(StaticStrings::TEEN_ICON, "<sprite=\"child_icon\" name=\"child_icon\">");
    EXPECT_EQ(StaticStrings::WORLD_ICON, "<sprite=\"icon_world\" name=\"icon_world\">");
    // The quotes in the tag are escaped in the source, and no backslash may end up in the text
    // itself.
    EXPECT_EQ(StaticStrings::AD_ICON.find('\\'), std::string_view::npos);
}

TEST(SimRecords, EventAnswerDerivedProperties)
{
    struct Case
    {
        GE_DecisionEffectType effect;
        bool percentage;
        float amount;
    };
    // Three effect types read effectPercentage; the others, NONE included, read effectCount.
    const Case cases[] = {
        {GE_DecisionEffectType::NONE, false, 500.0f},
        {GE_DecisionEffectType::CASE_INCREMENT, false, 500.0f},
        {GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE, true, 0.2f},
        {GE_DecisionEffectType::HEALTHCARE_CAPACITY_INCREMENT, false, 500.0f},
        {GE_DecisionEffectType::HEALTHCARE_CAPACITY_PERCENTAGE, true, 0.2f},
        {GE_DecisionEffectType::HEALTCARE_RECOVERY_LEVEL, false, 500.0f},
        {GE_DecisionEffectType::VACCINE_RESEARCH_PERCENTAGE, true, 0.2f},
        {GE_DecisionEffectType::ADM, false, 500.0f},
        {GE_DecisionEffectType::MONEY, false, 500.0f},
    };
    for (const auto& c : cases)
    {
        GE_Decision d;
        d.effect = c.effect;
        // Both amounts are filled with different values, so a property that read the wrong field
        // would return 0.2 for 500 or the reverse.
        d.effectCount = 500.0f;
        d.effectPercentage = 0.2f;
        EXPECT_EQ(d.IsEffectPercentage(), c.percentage) << ToString(c.effect);
        EXPECT_EQ(d.EffectAmount(), c.amount) << ToString(c.effect);
        EXPECT_EQ(d.IsEffectNone(), c.effect == GE_DecisionEffectType::NONE);
    }

    struct CostCase
    {
        GE_DecisionCostType cost;
        bool amountless, none;
    };
    // AD has no amount but is still a cost, so IsCostAmountless and IsCostNone must differ for it;
    // for NONE both hold.
    const CostCase costs[] = {{GE_DecisionCostType::NONE, true, true},
                              {GE_DecisionCostType::AD, true, false},
                              {GE_DecisionCostType::ADM, false, false},
                              {GE_DecisionCostType::MONEY, false, false}};
    for (const auto& c : costs)
    {
        GE_Decision d;
        d.cost = c.cost;
        EXPECT_EQ(d.IsCostAmountless(), c.amountless) << ToString(c.cost);
        EXPECT_EQ(d.IsCostNone(), c.none) << ToString(c.cost);
    }
}

TEST(SimRecords, BuffRunsUntilTheDayBeforeItsEndDate)
{
    GE_Record r;
    // Without an answer date there is nothing to count from, so the end date is empty.
    EXPECT_FALSE(r.EndDate());
    r.date = KDateTime::FromYmd(2020, 1, 5);
    r.selectedDecision.buffDayCount = 3;
    EXPECT_EQ(r.EndDate()->ToString(), "08-01-2020");
    // The day lies within the three days, but the record does not count as running until
    // isEffectBuff is set.
    EXPECT_FALSE(r.IsRunningBuffOn(KDateTime::FromYmd(2020, 1, 5)));
    r.selectedDecision.isEffectBuff = true;
    EXPECT_TRUE(r.IsBuff());
    EXPECT_TRUE(r.IsRunningBuffOn(KDateTime::FromYmd(2020, 1, 5)));
    // The end date is exclusive: 5 + 3 = 8, so the buff runs on the 5th, 6th and 7th, which is
    // three days.
    EXPECT_TRUE(r.IsRunningBuffOn(KDateTime::FromYmd(2020, 1, 7)));
    EXPECT_FALSE(r.IsRunningBuffOn(KDateTime::FromYmd(2020, 1, 8)));
    EXPECT_EQ(r.date->ToString(), "05-01-2020"); // the answer date is not moved
}

TEST(SimRecords, DecisionEffectOperatorsActPerComponent)
{
    DecisionEffect a{0.5f, -0.25f, 2.0f};
    DecisionEffect b{0.25f, 0.5f, 0.0f};
    EXPECT_EQ(a + b, (DecisionEffect{0.75f, 0.25f, 2.0f}));
    EXPECT_EQ(a - b, (DecisionEffect{0.25f, -0.75f, 2.0f}));
    EXPECT_EQ(a * b, (DecisionEffect{0.125f, -0.125f, 0.0f}));
    // Division has no guard for zero: 0.5 / 0.25 = 2 and −0.25 / 0.5 = −0.5, while 2 / 0 becomes
    // infinity under float rules.
    DecisionEffect q = a / b;
    EXPECT_EQ(q.pmEffect, 2.0f);
    EXPECT_EQ(q.economicalEffect, -0.5f);
    EXPECT_TRUE(std::isinf(q.healthCapacityEffect));
    EXPECT_TRUE(DecisionEffect{}.Equals(DecisionEffect{0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(a.Equals(b));
    DecisionEffect nan{std::nanf(""), 0.0f, 0.0f};
    // Equals follows float comparison, so an effect that holds a NaN is not even equal to itself.
    EXPECT_FALSE(nan.Equals(nan));
}

TEST(SimRecords, EffectiveDecisionCopiesAndOverrides)
{
    AdmDecision catalogued;
    catalogued._id = "dec01";
    catalogued.title = "curfew";
    catalogued.admCost = 10.0f;
    catalogued.admReopenCost = 5.0f;
    catalogued.moneyCost = 100.0f;
    catalogued.pmEffect = -0.1f;
    catalogued.economicalEffect = -0.2f;
    catalogued.healthCapacityEffect = 0.05f;
    catalogued.disablerDecisionId = "dec02";
    // Same id but another cost: the lookup must stop at the first match, so 999 may not show up in
    // a result.
    AdmDecision duplicate = catalogued;
    duplicate.admCost = 999.0f;
    std::vector<AdmDecision> catalogue{catalogued, duplicate};

    CountryDecisionItem item;
    item.admDecisionId = "dec01";
    item.pmEffect = -0.5f;
    item.economicalEffect = -0.6f;
    item.healthCapacityEffect = 0.7f;
    item.admCost = 1.0f;
    item.admReopenCost = 2.0f;
    item.moneyCost = 3.0f;

    // Not overriding: the first catalogue entry's numbers, even with non-zero item numbers.
    auto plain = EffectiveDecision(item, catalogue);
    ASSERT_TRUE(plain);
    // The item's own numbers, such as its cost of 1, are ignored while its flag is off.
    EXPECT_EQ(*plain, catalogued);

    // Nothing but the flag changes, so the different result below is due to it alone.
    item.isOverride = true;
    auto overridden = EffectiveDecision(item, catalogue);
    ASSERT_TRUE(overridden);
    EXPECT_EQ(overridden->pmEffect, -0.5f);
    EXPECT_EQ(overridden->economicalEffect, -0.6f);
    EXPECT_EQ(overridden->healthCapacityEffect, 0.7f);
    EXPECT_EQ(overridden->admCost, 1.0f);
    EXPECT_EQ(overridden->admReopenCost, 2.0f);
    EXPECT_EQ(overridden->moneyCost, 3.0f);
    // The item supplies the three effects and three costs; the title and the disabler id still
    // come from the catalogue entry.
    EXPECT_EQ(overridden->title, "curfew");
    EXPECT_EQ(overridden->disablerDecisionId, "dec02");
    // The override is applied to a copy, so other countries that share the catalogue keep the
    // original cost of 10.
    EXPECT_EQ(catalogue[0].admCost, 10.0f); // the catalogue is untouched

    CountryPandemiInfo info; // dec01 … dec12, of which only dec01 is catalogued
    info.decisionList[0] = item;
    auto all = EffectiveDecisions(info, catalogue);
    // Items without a catalogue entry are dropped rather than returned blank, so eleven of the
    // twelve vanish and an index into the result need not match decisionList.
    ASSERT_EQ(all.size(), 1u);
    // The list form applies the override as well: the cost is the item's 1, not the catalogue's
    // 10.
    EXPECT_EQ(all[0].admCost, 1.0f);
}
