// The pure rules of the random game events: due check, weight table by day, kind draw, pick.
#include "flow/GameEventRules.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

using namespace game::GameEventRules;
using game::EventChansesDayPair;

namespace
{

TEST(GameEventRulesDue, IntervalBoundaries)
{
    struct Case
    {
        std::optional<double> sinceLast;
        double sinceStart;
        bool due;
    };
    const Case cases[] = {
        {std::nullopt, 14.0, false}, // first event: 15 days from the start
        {std::nullopt, 15.0, true},
        {std::nullopt, 40.0, true},
        {2.0, 100.0, false}, // after an answer on D: D + 2 is not due
        {3.0, 0.0, true},    // D + 3 is
        {4.0, 0.0, true},    // and stays due until answered
        {0.0, 100.0, false}, // answered today
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsEventDue(c.sinceLast, c.sinceStart, 3, 15), c.due)
            << "since last " << (c.sinceLast ? *c.sinceLast : -1.0) << ", since start " << c.sinceStart;
}

TEST(GameEventRulesDayPair, LastStartedPairWins)
{
    std::vector<EventChansesDayPair> pairs{{0, {1, 0, 0}}, {30, {0, 1, 0}}, {60, {0, 0, 1}}};
    const std::array<std::pair<int, int>, 7> cases{
        {{0, 0}, {1, 0}, {30, 0}, {31, 1}, {60, 1}, {61, 2}, {-5, 0}}};
    for (auto [day, index] : cases)
        EXPECT_EQ(SelectDayPair(pairs, day), index) << "day " << day;
    EXPECT_EQ(SelectDayPair({}, 10), -1);
    // Out of order: the last started entry in list order wins, not the latest startDay.
    std::vector<EventChansesDayPair> unordered{{30, {}}, {0, {}}};
    EXPECT_EQ(SelectDayPair(unordered, 40), 1);
}

TEST(GameEventRulesDraw, WalksEuclideanShares)
{
    struct Case
    {
        std::vector<float> weights;
        float r;
        int32_t kind;
    };
    const float inverseRoot2 = 1.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {{0.0f, 1.0f, 0.0f}, 0.0f, 0}, // r = 0 picks GOOD even with weight 0
        {{0.0f, 0.0f, 0.0f}, 0.5f, 0}, // all zero: NaN shares stop the walk at once
        {{0.0f, 0.0f, 0.0f}, 1.0f, 0},
        {{0.5f, 0.5f, 0.0f}, 0.70f, 0},
        {{0.5f, 0.5f, 0.0f}, inverseRoot2, 0},
        {{0.5f, 0.5f, 0.0f}, 0.71f, 1},
        {{0.5f, 0.5f, 0.0f}, 1.0f, 1},
        {{0.4f, 0.4f, 0.2f}, 0.66f, 0}, // n = 0.6: GOOD 2/3, BAD 1/3, never TROLL
        {{0.4f, 0.4f, 0.2f}, 0.67f, 1},
        {{0.4f, 0.4f, 0.2f}, 1.0f, 1},
        {{0.0f, 0.0f, 3.0f}, 1.0f, 2},
        {{}, 0.5f, -1},                  // no kinds at all
        {{1e30f, 0.0f, 0.0f}, 0.5f, -1}, // the square overflows: shares of 0 never stop
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawEventType(c.weights, c.r), c.kind)
            << "r " << c.r << " weights " << (c.weights.empty() ? -1.0f : c.weights[0]);
}

TEST(GameEventRulesDraw, HalfAndHalfGivesAboutSeventyOnePercentGood)
{
    platform::Random::Seed(2026);
    const std::vector<float> weights{0.5f, 0.5f, 0.0f};
    std::array<int, 3> counts{};
    const int draws = 200000;
    for (int i = 0; i < draws; ++i)
    {
        int32_t kind = DrawEventType(weights, platform::Random::Value());
        ASSERT_GE(kind, 0);
        ++counts[static_cast<size_t>(kind)];
    }
    EXPECT_NEAR(counts[0] / double(draws), 0.7071, 0.005);
    EXPECT_NEAR(counts[1] / double(draws), 0.2929, 0.005);
    EXPECT_EQ(counts[2], 0);
}

TEST(GameEventRulesPick, Eligibility)
{
    struct Case
    {
        bool repeatable, answered, vaccine;
        int32_t day, minDay;
        bool eligible;
    };
    const Case cases[] = {
        {true, true, false, 0, 0, true},    // repeatable: eligible on every due date
        {false, false, false, 0, 0, true},  // once-only, never answered
        {false, true, false, 0, 0, false},  // once-only, answered earlier
        {true, false, true, 19, 20, false}, // research event before the minimum day
        {true, false, true, 20, 20, true},  {false, true, true, 50, 20, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsEventEligible(c.repeatable, c.answered, c.vaccine, c.day, c.minDay), c.eligible);
}

TEST(GameEventRulesPick, DrawsWithReplacementUntilEligible)
{
    std::vector<int32_t> script{2, 2, 0, 1};
    size_t next = 0;
    auto draw = [&](int32_t) { return script[next++]; };
    auto onlyOne = [](int32_t i) { return i == 1; };
    EXPECT_EQ(PickEligible(3, onlyOne, draw), 1);
    EXPECT_EQ(next, 4u) << "each rejected draw costs one draw";
}

TEST(GameEventRulesPick, EndsWhenNothingIsEligible)
{
    int draws = 0;
    auto draw = [&](int32_t n)
    {
        ++draws;
        return platform::Random::Below(n);
    };
    EXPECT_EQ(PickEligible(
                  4, [](int32_t) { return false; }, draw),
              -1);
    EXPECT_EQ(PickEligible(
                  0, [](int32_t) { return true; }, draw),
              -1);
    EXPECT_EQ(draws, 0);
}

TEST(GameEventRulesConditions, SeasonByMonthAndHemisphere)
{
    using game::Hemisphere;
    const std::vector<int32_t> summer{6, 7, 8}; // northern months
    struct Case
    {
        std::vector<int32_t> months;
        std::optional<Hemisphere> eventHemisphere;
        uint32_t month;
        Hemisphere country;
        bool inSeason;
    };
    const Case cases[] = {
        {{}, std::nullopt, 2, Hemisphere::NORTH, true}, // no condition: always
        {summer, std::nullopt, 7, Hemisphere::NORTH, true},
        {summer, std::nullopt, 2, Hemisphere::NORTH, false}, // beach crowds in a northern February
        {summer, std::nullopt, 1, Hemisphere::SOUTH, true},  // a southern January is summer
        {summer, std::nullopt, 12, Hemisphere::SOUTH, true},
        {summer, std::nullopt, 7, Hemisphere::SOUTH, false},
        {{}, Hemisphere::SOUTH, 7, Hemisphere::NORTH, false}, // the other hemisphere's story
        {{}, Hemisphere::SOUTH, 7, Hemisphere::SOUTH, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsEventInSeason(c.months, c.eventHemisphere, c.month, c.country), c.inSeason)
            << "month " << c.month << " in the " << (c.country == Hemisphere::SOUTH ? "south" : "north");
}

TEST(GameEventRulesConditions, ADecisionOnExcludesTheStory)
{
    auto on = [](const std::string& id) { return id == "dec05"; };
    EXPECT_TRUE(IsEventExcluded({"dec03", "dec05"}, on));
    EXPECT_FALSE(IsEventExcluded({"dec03"}, on));
    EXPECT_FALSE(IsEventExcluded({}, on)) << "no condition: always eligible";
    EXPECT_FALSE(IsEventExcluded({"dec05"}, nullptr)) << "no decision list known: eligible";
}

TEST(GameEventRulesConditions, RepeatWait)
{
    EXPECT_FALSE(IsRepeatTooSoon(std::nullopt, 30)) << "never answered";
    EXPECT_TRUE(IsRepeatTooSoon(0, 30));
    EXPECT_TRUE(IsRepeatTooSoon(29, 30));
    EXPECT_FALSE(IsRepeatTooSoon(30, 30));
    EXPECT_FALSE(IsRepeatTooSoon(5, 0)) << "no wait set";
}

} // namespace
