// The pure rules of the end of a game: order of the checks, the three conditions and the score.
#include "flow/GameOverRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace game;
using namespace game::GameOverRules;

namespace
{

TEST(GameOverRulesOrder, EconomyBeforeHealthBeforeResearch)
{
    using R = GameOverReason;
    struct Case
    {
        bool economy, health, research;
        std::optional<R> reason;
    };
    const Case cases[] = {
        {false, false, false, std::nullopt},
        {true, true, true, R::EconomicalSystemCrashed},
        {true, false, true, R::EconomicalSystemCrashed}, // a crash on the day of the win is a loss
        {false, true, true, R::HealthSystemCrashed},
        {false, true, false, R::HealthSystemCrashed},
        {false, false, true, R::VaccineResearchCompleted},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstReason(c.economy, c.health, c.research), c.reason)
            << c.economy << c.health << c.research;
}

TEST(GameOverRulesConditions, Boundaries)
{
    EXPECT_FALSE(IsEconomicalSystemCrashed(0.0f));
    EXPECT_TRUE(IsEconomicalSystemCrashed(-0.01f));
    EXPECT_FALSE(IsHealthSystemCrashed(1000.0f, 1000.0f, 0.0f)) << "equal to the capacity is no crash";
    EXPECT_TRUE(IsHealthSystemCrashed(1001.0f, 1000.0f, 0.0f));
    // Buffs of 0.2 and 0.1 and a decision of 0.25: 1000 capacity holds 1550 critical cases.
    float effect = 0.2f + 0.1f + 0.25f;
    EXPECT_FALSE(IsHealthSystemCrashed(1550.0f, 1000.0f, effect));
    EXPECT_TRUE(IsHealthSystemCrashed(1551.0f, 1000.0f, effect));
    EXPECT_TRUE(IsHealthSystemCrashed(1.0f, 0.0f, 0.0f)) << "critical cases with no capacity";
    EXPECT_FALSE(IsHealthSystemCrashed(0.0f, 0.0f, 0.0f)) << "0 / 0 is not above 1";
    EXPECT_TRUE(IsVaccineResearchCompleted(1.0f));
    EXPECT_FALSE(IsVaccineResearchCompleted(0.99999f));
    EXPECT_TRUE(GameOverExtension::IsSuccessReason(GameOverReason::VaccineResearchCompleted));
    EXPECT_FALSE(GameOverExtension::IsSuccessReason(GameOverReason::HealthSystemCrashed));
    EXPECT_FALSE(GameOverExtension::IsSuccessReason(GameOverReason::EconomicalSystemCrashed));
}

TEST(GameOverRulesScore, Examples)
{
    struct Case
    {
        int32_t difficulty;
        float recoveries, totalCases;
        int32_t adm, eco, health, day;
        float spreadDay, score;
    };
    const Case cases[] = {
        {2, 1000.0f, 50000.0f, 2, 1, 3, 99, 100.0f, 165000.0f},  // the worked example
        {0, 0.0f, 0.0f, 0, 0, 0, 0, 100.0f, 100000000.0f},       // EASY, day 0: 1e6 / (1 / 100)
        {4, 0.0f, 0.0f, 0, 0, 0, 99, 100.0f, 16000000.0f},       // DOOMSDAY factor 16
        {0, 0.0f, 2000000.0f, 0, 0, 0, 99, 100.0f, -1000000.0f}, // more cases than the base: negative
        {1, 10.0f, 100.0f, 0, 0, 0, 119, 120.0f, 2000000.0f},    // 2e6 + 100 - 100, day share 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(Score(c.difficulty, c.recoveries, c.totalCases, c.adm, c.eco, c.health, c.day, c.spreadDay),
                  c.score)
            << "difficulty " << c.difficulty << " day " << c.day;
}

TEST(GameOverRulesScore, SuccessiveFloatDivisions)
{
    // The divisions are done one after another in float, not as one product.
    float expected = 3960000.0f;
    expected = expected / 3.0f;
    expected = expected / 7.0f;
    expected = expected / 11.0f;
    expected = expected / (37.0f / 120.0f);
    EXPECT_EQ(Score(2, 1000.0f, 50000.0f, 2, 6, 10, 36, 120.0f), expected);
    // Extreme levels do not overflow the integer.
    EXPECT_TRUE(std::isfinite(Score(0, 0.0f, 0.0f, INT32_MAX, 0, 0, INT32_MAX, 100.0f)));
}

} // namespace
