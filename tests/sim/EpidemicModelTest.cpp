// The epidemic model: the reference course to the float, phase boundaries and clamping, the
// negative-day and zero-length-phase cases, data errors, sparse histories and the case log line.
#include "SimFixtures.h"

#include "platform/Log.h"
#include "sim/CountryExtensions.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
namespace CE = game::CountryExtensions;

namespace
{
// The expected values are given rounded to 7 digits (significant or after the point).
void ExpectFloat7(float actual, double expected, const std::string& what)
{
    // The tolerance is relative with an absolute floor. For 1.026 it is about 6.2e-7, while below
    // roughly 0.083 the floor of 5e-8 takes over, as it does for 0.0014586 and for an expected
    // 0.0, where a relative tolerance alone would demand an exact match.
    double tolerance = std::max(std::fabs(expected) * 6e-7, 5e-8);
    EXPECT_NEAR(actual, expected, tolerance) << what;
}

// Builds the course by feeding the growing history back into the one-day step, so that h[d] is the
// record of day d and the result holds days + 1 records. The optional results are dereferenced
// unchecked, so the start date must be set and the settings must cover each phase reached.
std::vector<CountryCaseInfo> PhaseCourse(const Country& c, const PandemiSettings& s, int days)
{
    std::vector<CountryCaseInfo> h{*CE::CalculateCase(c, *c.pandemiInfo.startDate, s)};
    for (int d = 1; d <= days; ++d)
        h.push_back(*CE::CalculateNextDayCase(c, h, s));
    return h;
}
} // namespace

TEST(SimEpidemic, ReferenceCourseToTheFloat)
{
    auto c = sim_test::ReferenceCountry();
    auto s = sim_test::ReferenceSettings();
    // The age shares weigh the critical ratios: 0.3 × 0.01 + 0.5 × 0.05 + 0.2 × 0.2 = 0.003 +
    // 0.025 + 0.04 = 0.068.
    EXPECT_EQ(CE::CriticalRatio(c, s), 0.0680000037f);

    // 24 steps are the fewest that show two days of recoveries, since with a recovery time of 23
    // days the first falls on day 23.
    auto h = PhaseCourse(c, s, 24);
    const auto& start = h[0];
    EXPECT_EQ(start._id, "REF");
    EXPECT_EQ(start.day, 0);
    EXPECT_EQ(start.date, c.pandemiInfo.startDate);
    EXPECT_EQ(start.increaseRate, 0.01f);
    EXPECT_EQ(start.totalCaseCount, 1.0f);
    EXPECT_EQ(start.activeCaseCount, 1.0f);
    EXPECT_EQ(start.totalCaseIncrement, 1.0f);

    struct Row
    {
        int day;
        const char* field;
        // A pointer to member lets one table check different fields; the loop below applies it to
        // the record of the row's day with .* and uses the field text only in the failure message.
        float CountryCaseInfo::*member;
        double expected;
    };
    // Day 1 can be followed by hand: total 1 × 1.026, active 1.026 − 0.0014586 = 1.0245414,
    // critical 1.0245414 × 0.068 = 0.0696688, which is 0.0016688 above day 0's 0.068. Day 2 has
    // 1.026 × 1.042 = 1.069092 cases. Day 23 recovers day 0's one case and day 24 recovers day 1's
    // 1.026 − 0.0014586, so the count is a running total and the increment only 0.0245414.
    const Row rows[] = {
        {1, "increaseRate", &CountryCaseInfo::increaseRate, 0.026},
        {1, "totalCaseIncrement", &CountryCaseInfo::totalCaseIncrement, 0.026},
        {1, "totalCaseCount", &CountryCaseInfo::totalCaseCount, 1.026},
        {1, "deathIncrement", &CountryCaseInfo::deathIncrement, 0.0014586},
        {1, "deathCount", &CountryCaseInfo::deathCount, 0.0014586},
        {1, "recoveryCount", &CountryCaseInfo::recoveryCount, 0.0},
        {1, "activeCaseCount", &CountryCaseInfo::activeCaseCount, 1.0245414},
        {1, "criticalCaseCount", &CountryCaseInfo::criticalCaseCount, 0.0696688},
        {1, "criticalCaseIncrement", &CountryCaseInfo::criticalCaseIncrement, 0.0016688},
        {2, "increaseRate", &CountryCaseInfo::increaseRate, 0.042},
        {2, "totalCaseCount", &CountryCaseInfo::totalCaseCount, 1.069092},
        {10, "increaseRate", &CountryCaseInfo::increaseRate, 0.75},
        {22, "recoveryCount", &CountryCaseInfo::recoveryCount, 0.0},
        {23, "recoveryCount", &CountryCaseInfo::recoveryCount, 1.0},
        {23, "recoveryIncrement", &CountryCaseInfo::recoveryIncrement, 1.0},
        {24, "recoveryCount", &CountryCaseInfo::recoveryCount, 1.0245414},
        {24, "recoveryIncrement", &CountryCaseInfo::recoveryIncrement, 0.0245414},
    };
    for (const auto& r : rows)
        ExpectFloat7(h[static_cast<size_t>(r.day)].*r.member, r.expected,
                     "day " + std::to_string(r.day) + " " + r.field);
    // Exact floats where the association matters.
    EXPECT_EQ(h[1].increaseRate, 0.0260000024f);
    EXPECT_EQ(h[1].deathIncrement, 0.00145860016f);
    EXPECT_EQ(h[2].totalCaseCount, 1.06909204f);
    EXPECT_EQ(h[1].phaseType, PandemiPhaseType::INCUBATION);
    EXPECT_EQ(h[10].phaseType, PandemiPhaseType::BOOM);
    // Dates are written day first, and 24 days after 01-01-2020 is 25 January.
    EXPECT_EQ(h[24].date->ToString(), "25-01-2020");
    EXPECT_EQ(h[24].day, 24);

    // The replay gives the same record as stepping.
    auto replayed = CE::CalculateCase(c, KDateTime::FromString("25-01-2020"), s);
    ASSERT_TRUE(replayed);
    // Compares whole records, so a field that only one of the two paths fills in would show up
    // here.
    EXPECT_EQ(*replayed, h[24]);
}

TEST(SimEpidemic, ActiveCountryModelToTheFloat)
{
    auto c = sim_test::ReferenceCountry();
    auto s = sim_test::ReferenceSettings();
    std::vector<CountryCaseInfo> h{*CE::CalculateCase(c, *c.pandemiInfo.startDate, s)};
    // The step takes the difficulty, the pmEffect (−0.2) and the recovery level (2) as its last
    // arguments. 125 days carry the course past day 120, where the rate stops falling.
    for (int d = 1; d <= 125; ++d)
        h.push_back(*CE::CalculateMyNextDayCase(c, h, s, GameDifficulty::EASY, -0.2f, 2));
    // The rate falls in a straight line from EASY's 0.3 to 0.005 over 120 days: 0.3 − 0.295 / 120
    // = 0.2975417. The increment is scaled by 1 − 0.2, so one case gives 0.8 × 0.2975417 =
    // 0.2380333. On day 3 the rate is 0.3 − 0.295 × 3 / 120 = 0.292625.
    ExpectFloat7(h[1].increaseRate, 0.2975417, "day 1 increaseRate");
    ExpectFloat7(h[1].totalCaseIncrement, 0.2380333, "day 1 totalCaseIncrement");
    ExpectFloat7(h[1].totalCaseCount, 1.2380333, "day 1 totalCaseCount");
    ExpectFloat7(h[1].deathIncrement, 0.0133537, "day 1 deathIncrement");
    ExpectFloat7(h[3].increaseRate, 0.292625, "day 3 increaseRate");
    // From spreadDay on the rate is S − (S − end) × 1 in float: 0.3 − 0.295.
    for (int d : {120, 121, 125})
        EXPECT_EQ(h[static_cast<size_t>(d)].increaseRate, 0.3f - (0.3f - 0.005f)) << d;
    // Together with the loop above this pins the end of the fall to day 120 itself, not a day
    // earlier.
    EXPECT_NE(h[119].increaseRate, h[120].increaseRate);
    // Recoveries begin on day 23 − 2 + 0.
    EXPECT_EQ(h[20].recoveryCount, 0.0f);
    EXPECT_EQ(h[21].recoveryCount, 1.0f);
    // The phase is still taken from the country's phase day counts, although this model's rate
    // does not follow the phases: day 5 lies in the first ten days and day 65 in the last ten.
    EXPECT_EQ(h[5].phaseType, PandemiPhaseType::INCUBATION);
    EXPECT_EQ(h[65].phaseType, PandemiPhaseType::DISSAPPEAR);

    struct Case
    {
        GameDifficulty difficulty;
        float pmEffect;
        float startSpeed;
    };
    // Each row needs its own start speed because the difficulty selects it. The last two pmEffect
    // values probe the limit: −1 cancels growth and −1.5 turns it negative.
    const Case cases[] = {{GameDifficulty::MEDIUM, 0.0f, 0.35f},
                          {GameDifficulty::DOOMSDAY, 0.0f, 0.5f},
                          {GameDifficulty::HARD, -1.0f, 0.4f},
                          {GameDifficulty::INSANE, -1.5f, 0.45f}};
    for (const auto& k : cases)
    {
        // The history holds only the start record, so the step is to day 1 with a total of 1, and
        // the progress is 1/120.
        auto r = CE::CalculateMyNextDayCase(c, std::vector{h[0]}, s, k.difficulty, k.pmEffect, 0);
        ASSERT_TRUE(r);
        // Written with the same order of float operations as the model, since the next checks ask
        // for exact equality. For MEDIUM it gives 0.35 − 0.345 / 120 = 0.347125.
        float rate = k.startSpeed - (k.startSpeed - 0.005f) * (1.0f / 120.0f);
        EXPECT_EQ(r->increaseRate, rate);
        EXPECT_EQ(r->totalCaseIncrement, (k.pmEffect + 1.0f) * (1.0f * rate));
        if (k.pmEffect == -1.0f)
        {
            EXPECT_EQ(r->totalCaseIncrement, 0.0f);
        }
        // The increment is not clamped at zero. INSANE with −1.5 gives a rate of about 0.44629 and
        // an increment of −0.5 times that, about −0.22315, so the total falls.
        if (k.pmEffect < -1.0f)
        {
            EXPECT_LT(r->totalCaseIncrement, 0.0f);
        }
    }
}

TEST(SimEpidemic, ACountrysSpreadSpeedFactorScalesTheStartSpeedOnly)
{
    auto s = sim_test::ReferenceSettings();
    struct Case
    {
        std::optional<float> factor;
        int day;
        float start; // EASY's 0.3 times the factor; the end speed 0.005 stays
        float progress;
    };
    // An unset factor must behave as 1. Row four gives 0.15 − 0.145 × 0.5 = 0.0775 on day 60, and
    // the last row ends on 0.005 whatever the factor, because at progress 1 the start speed
    // cancels out.
    const Case cases[] = {
        {std::nullopt, 1, 0.3f, 1.0f / 120.0f}, {1.0f, 1, 0.3f, 1.0f / 120.0f},
        {1.5f, 1, 0.3f * 1.5f, 1.0f / 120.0f},  {0.5f, 60, 0.3f * 0.5f, 0.5f},
        {1.5f, 120, 0.3f * 1.5f, 1.0f},
    };
    auto plain = sim_test::ReferenceCountry();
    for (const auto& k : cases)
    {
        auto c = sim_test::ReferenceCountry();
        c.pandemiInfo.spreadSpeedFactor = k.factor;
        // Calls the growth rule directly with a day and a total of 100, so no history has to be
        // built up to day 60 or 120.
        auto g = CE::ActiveCountryGrowth(c, k.day, 100.0f, s, GameDifficulty::EASY, -0.2f);
        ASSERT_TRUE(g);
        float rate = k.start - (k.start - 0.005f) * k.progress;
        EXPECT_EQ(g->increaseRate, rate) << k.day;
        // 0.8 is 1 plus the pmEffect of −0.2; with the rate 0.0775 of day 60 the increment is 0.8
        // × 7.75 = 6.2.
        EXPECT_EQ(g->increment, 0.8f * (100.0f * rate)) << k.day;
        // The other countries' phase model does not read it.
        EXPECT_EQ(PhaseCourse(c, s, 12).back().totalCaseCount,
                  PhaseCourse(plain, s, 12).back().totalCaseCount);
    }
}

TEST(SimEpidemic, PhaseBoundariesAndProgress)
{
    auto c = sim_test::ReferenceCountry();
    struct Row
    {
        int32_t day;
        PandemiPhaseType phase;
        float ratio;
    };
    // With ten days per phase, day 59 is nine days into the sixth phase, so its ratio is 9 / 10.
    // The rows sit on both sides of the boundaries, since a phase's first day belongs to it with
    // ratio 0. Days before the start clamp to the first phase at 0, and days from 70 on, the sum
    // of all phases, clamp to the last phase at 1.
    const Row rows[] = {
        {-5, PandemiPhaseType::INCUBATION, 0.0f},     {-1, PandemiPhaseType::INCUBATION, 0.0f},
        {0, PandemiPhaseType::INCUBATION, 0.0f},      {9, PandemiPhaseType::INCUBATION, 0.9f},
        {10, PandemiPhaseType::BOOM, 0.0f},           {19, PandemiPhaseType::BOOM, 0.9f},
        {20, PandemiPhaseType::START, 0.0f},          {59, PandemiPhaseType::FALL, 0.9f},
        {60, PandemiPhaseType::DISSAPPEAR, 0.0f},     {69, PandemiPhaseType::DISSAPPEAR, 0.9f},
        {70, PandemiPhaseType::DISSAPPEAR, 1.0f},     {80, PandemiPhaseType::DISSAPPEAR, 1.0f},
        {100000, PandemiPhaseType::DISSAPPEAR, 1.0f},
    };
    for (const auto& r : rows)
    {
        EXPECT_EQ(CE::GetPhaseType(c, r.day), r.phase) << r.day;
        auto ratio = CE::GetPhaseCompleteRatio(c, r.day);
        ASSERT_TRUE(ratio) << r.day;
        EXPECT_NEAR(*ratio, r.ratio, 1e-6f) << r.day;
    }
    // By date: whole days from the start.
    EXPECT_EQ(CE::GetPhaseType(c, KDateTime::FromString("11-01-2020")), PandemiPhaseType::BOOM);
    EXPECT_NEAR(*CE::GetPhaseCompleteRatio(c, KDateTime::FromString("10-01-2020")), 0.9f, 1e-6f);
    // The day before the start counts as −1 and not 0, which keeps it apart from the start day
    // itself.
    EXPECT_EQ(CE::PassedTime(c, KDateTime::FromString("31-12-2019"))->count(), -1);

    // A phase of length 0 is skipped.
    c.pandemiInfo.phaseDayCount = {10, 0, 10, 10, 10, 10, 10};
    // The first phase ends at day 10 and the empty second one ends there too, so day 10 already
    // belongs to the third.
    EXPECT_EQ(CE::GetPhaseType(c, 10), PandemiPhaseType::START);
    EXPECT_EQ(CE::GetPhaseType(c, 9), PandemiPhaseType::INCUBATION);
}

TEST(SimEpidemic, ZeroLengthPhaseGivesInfinitiesAndNaN)
{
    auto c = sim_test::ReferenceCountry();
    // The first phase of length 0: a negative day divides a negative number by 0 → −inf → 0.
    c.pandemiInfo.phaseDayCount = {0, 10, 10, 10, 10, 10, 10};
    EXPECT_EQ(CE::GetPhaseCompleteRatio(c, -1), 0.0f);
    // The last phase of length 0: one day past the sum → +inf → 1; the sum itself → 0 / 0 → NaN.
    c.pandemiInfo.phaseDayCount = {10, 10, 10, 10, 10, 10, 0};
    // The seven phases now add up to 60 days, so day 61 gives (61 − 60) / 0.
    EXPECT_EQ(CE::GetPhaseCompleteRatio(c, 61), 1.0f);
    auto nan = CE::GetPhaseCompleteRatio(c, 60);
    // The NaN comes back as a present value, not as an empty optional, so a caller testing only
    // for presence will use it. It needs isnan, because NaN compares unequal even to itself.
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(*nan));

    // The NaN spreads into that day's record.
    auto s = sim_test::ReferenceSettings();
    // Stops at day 59, the last day with an ordinary ratio, so that the next step is the day of
    // the 0 / 0.
    auto h = PhaseCourse(c, s, 59);
    auto day60 = CE::CalculateNextDayCase(c, h, s);
    ASSERT_TRUE(day60);
    EXPECT_EQ(day60->phaseType, PandemiPhaseType::DISSAPPEAR);
    EXPECT_TRUE(std::isnan(day60->increaseRate));
    EXPECT_TRUE(std::isnan(day60->totalCaseCount));
}

TEST(SimEpidemic, DatesBeforeTheStart)
{
    auto c = sim_test::ReferenceCountry();
    auto s = sim_test::ReferenceSettings();
    // A date before the start is not an error: the record comes back with its id, negative day,
    // date and phase filled in and with no cases.
    auto before = CE::CalculateCase(c, KDateTime::FromString("31-12-2019"), s);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->_id, "REF");
    EXPECT_EQ(before->day, -1);
    EXPECT_EQ(before->date->ToString(), "31-12-2019");
    EXPECT_EQ(before->phaseType, PandemiPhaseType::INCUBATION);
    EXPECT_EQ(before->totalCaseCount, 0.0f);
    EXPECT_EQ(before->increaseRate, 0.0f);

    // Stepping from a record three days before the start: empty records, then the start record.
    std::vector<CountryCaseInfo> h{*CE::CalculateCase(c, KDateTime::FromString("29-12-2019"), s)};
    EXPECT_EQ(h[0].day, -3);
    // Four steps lead from day −3 through −2, −1 and 0 to day 1. The step to day 0 has to supply
    // the start record, because growth by a rate would leave a total of 0 at 0 for good.
    for (int i = 0; i < 4; ++i)
        h.push_back(*CE::CalculateMyNextDayCase(c, h, s, GameDifficulty::EASY, 0.0f, 0));
    EXPECT_EQ(h[1].day, -2);
    EXPECT_EQ(h[2].day, -1);
    EXPECT_EQ(h[2].totalCaseCount, 0.0f);
    EXPECT_EQ(h[3].day, 0);
    EXPECT_EQ(h[3].totalCaseCount, 1.0f);
    EXPECT_EQ(h[3].increaseRate, 0.01f); // the phase's startRatio, in both models
    EXPECT_EQ(h[3].date, c.pandemiInfo.startDate);
    EXPECT_EQ(h[4].day, 1);
    // Ordinary growth takes over from the day after the start record.
    EXPECT_GT(h[4].totalCaseCount, 1.0f);
}

TEST(SimEpidemic, HistoryBeginningWithALaterRecord)
{
    auto c = sim_test::ReferenceCountry();
    auto s = sim_test::ReferenceSettings();
    // A game created on day 30: the history begins with the replayed record of that day.
    auto start = CE::CalculateCase(c, KDateTime::FromString("31-01-2020"), s);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->day, 30);
    // The same course is kept as a plain vector and as a CaseHistory, because the step accepts
    // both and must give equal records whichever way it finds the recovery day.
    std::vector<CountryCaseInfo> list{*start};
    CaseHistory indexed{list};
    for (int i = 0; i < 30; ++i)
    {
        auto a = CE::CalculateNextDayCase(c, list, s);
        auto b = CE::CalculateNextDayCase(c, indexed, s);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(*a, *b) << a->day;
        // Each container receives its own result, so a difference on one day would carry on into
        // the days after it.
        list.push_back(*a);
        indexed.push_back(*b);
    }
    // Day 31 looks for day 8, which the history lacks: no recoveries although day 30 had some.
    EXPECT_GT(list[0].recoveryCount, 0.0f);
    EXPECT_EQ(list[1].day, 31);
    // The recovery count is worked out afresh each day from the record 23 days back. When that
    // record is absent the count drops to 0 and does not keep the previous day's value.
    EXPECT_EQ(list[1].recoveryCount, 0.0f);
    // The increment is the new count less the old one, hence negative here: 0 − day 30's
    // recoveries.
    EXPECT_EQ(list[1].recoveryIncrement, -list[0].recoveryCount);
    // Day 53 finds day 30, the first record of the history.
    EXPECT_EQ(list[23].day, 53);
    // Position 23 is day 30 + 23 = 53, and 53 − 23 = 30 is the day of list[0].
    EXPECT_EQ(list[23].recoveryCount, list[0].totalCaseCount - list[0].deathCount);
}

TEST(SimEpidemic, RecoveryUsesTheFirstRecordOfTheDay)
{
    auto c = sim_test::ReferenceCountry();
    auto s = sim_test::ReferenceSettings();
    // A recovery time of 2 days keeps the history short: the step to day 3 already looks back to
    // day 1.
    s.minRecoveryDay = 2;
    auto h = PhaseCourse(c, s, 3);
    // A second record of day 1 later in the history must not replace the first.
    auto twin = h[1];
    // A total far from the real one makes it plain which of the two records of day 1 was used.
    twin.totalCaseCount = 500.0f;
    std::vector<CountryCaseInfo> list{h[0], h[1], h[2], twin};
    twin.day = 3;
    list.back().day = 1;
    // The next day follows from the last record and not from the highest day or the size, so the
    // history has to end on a record of day 2. The list now holds days 0, 1, 2, 1, 2.
    list.push_back(h[2]);
    list.back().day = 2; // last record: day 2, so the next day is 3 and looks for day 1
    CaseHistory indexed{list};
    auto a = CE::CalculateNextDayCase(c, list, s);
    auto b = CE::CalculateNextDayCase(c, indexed, s);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->recoveryCount, h[1].totalCaseCount - h[1].deathCount);
    EXPECT_EQ(*a, *b);

    // The index follows removals from the end and in the middle.
    indexed.pop_back();
    // Position 1 is the original day 1. With it gone, days 0, 2 and 1 remain, and the first record
    // of day 1 is the twin with 500 cases, now at position 2.
    indexed.Erase(1);
    EXPECT_EQ(indexed.FirstOfDay(1)->totalCaseCount, 500.0f);
    // Replacing a record in place must update the index as well: position 2 was the twin and now
    // holds the original day 1 again.
    indexed.Set(2, h[1]);
    EXPECT_EQ(indexed.FirstOfDay(1)->totalCaseCount, h[1].totalCaseCount);
    EXPECT_EQ(indexed.FirstOfDay(7), nullptr);
    // The low 32 bits of 2^40 are all zero, so a lookup that narrowed the day to 32 bits would
    // take it for day 0 and return the start record.
    EXPECT_EQ(indexed.FirstOfDay(int64_t{1} << 40), nullptr);
}

TEST(SimEpidemic, DataErrorsGiveNoRecordAndOneError)
{
    auto c = sim_test::ReferenceCountry();
    auto s = sim_test::ReferenceSettings();
    // The history ends on day 15, so the failing step is to day 16, which lies in BOOM (days 10 to
    // 19), the phase one of the cases removes.
    auto h = PhaseCourse(c, s, 15);

    struct Case
    {
        // This text is also searched for in the logged error, so it must be part of the message
        // and not just a label.
        const char* what;
        std::function<void(Country&, PandemiSettings&)> change;
        bool active;
    };
    const Case cases[] = {
        {"phaseDayCount", [](Country& k, PandemiSettings&) { k.pandemiInfo.phaseDayCount = {10}; }, false},
        {"phase BOOM", [](Country&, PandemiSettings& p) { p.phases.erase(p.phases.begin() + 1); }, false},
        {"startDate", [](Country& k, PandemiSettings&) { k.pandemiInfo.startDate.reset(); }, false},
        {"activeCountrySettings", [](Country&, PandemiSettings& p) { p.activeCountrySettings.reset(); },
         true},
        {"spreadStartSpeeds",
         [](Country&, PandemiSettings& p) {
             // Two start speeds are too few for HARD, the difficulty this step is called with.
             p.activeCountrySettings->spreadStartSpeeds = {0.3f, 0.4f};
         },
         true},
    };
    for (const auto& k : cases)
    {
        // Each case damages fresh copies, so no change reaches the next case or the shared
        // history.
        auto country = c;
        auto settings = s;
        k.change(country, settings);
        // Created inside the loop, so the count below covers this one step only.
        platform::LogCapture log;
        auto r = k.active ? CE::CalculateMyNextDayCase(country, h, settings, GameDifficulty::HARD, 0.0f, 0)
                          : CE::CalculateNextDayCase(country, h, settings);
        EXPECT_FALSE(r) << k.what;
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 1) << k.what;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, k.what)) << k.what;
    }
    platform::LogCapture log;
    // An empty history has no last record to step from, in either container.
    EXPECT_FALSE(CE::CalculateNextDayCase(c, std::vector<CountryCaseInfo>{}, s));
    EXPECT_FALSE(CE::CalculateNextDayCase(c, CaseHistory{}, s));
    auto noStart = c;
    noStart.pandemiInfo.startDate.reset();
    EXPECT_FALSE(CE::CalculateCase(noStart, KDateTime::FromString("05-01-2020"), s));
    auto noPhases = s;
    noPhases.phases.clear();
    EXPECT_FALSE(CE::CalculateCase(c, KDateTime::FromString("05-01-2020"), noPhases));
    // A phase missing later in the course stops the replay too.
    auto noRise = s;
    noRise.phases.erase(noRise.phases.begin() + 3);
    // 20-01-2020 is day 19, reached before the removed fourth phase (days 30 to 39) is needed.
    // 05-02-2020 is day 35, inside it, so the replay cannot get there.
    EXPECT_TRUE(CE::CalculateCase(c, KDateTime::FromString("20-01-2020"), noRise));
    EXPECT_FALSE(CE::CalculateCase(c, KDateTime::FromString("05-02-2020"), noRise));
    // Nothing was changed by the failed steps.
    EXPECT_EQ(h.size(), 16u);
    // Recomputing the course from the untouched country and settings shows that the history, 16
    // records for days 0 to 15, is still the same.
    EXPECT_EQ(h, PhaseCourse(c, s, 15));
}

TEST(SimEpidemic, ActiveCountryPureAndThinForms)
{
    auto c = sim_test::ReferenceCountry();
    EXPECT_TRUE(CE::IsActiveCountry(c, std::string_view("REF")));
    EXPECT_FALSE(CE::IsActiveCountry(c, std::string_view("TUR")));
    EXPECT_FALSE(CE::IsActiveCountry(c, std::string_view("")));
    EXPECT_FALSE(CE::IsActiveCountry(c, std::nullopt));
    Country unnamed;
    EXPECT_FALSE(CE::IsActiveCountry(unnamed, std::string_view("")));

    EXPECT_FALSE(CE::IsActiveCountry(c)); // no player info system
    std::optional<std::string> selected;
    // The source captures the variable by reference, so the later assignment is seen without
    // setting the source again.
    CE::SetSelectedCountrySource([&] { return selected; });
    EXPECT_FALSE(CE::IsActiveCountry(c)); // no player record
    selected = "REF";
    EXPECT_TRUE(CE::IsActiveCountry(c));
    // The source outlives the test unless it is cleared, and its lambda refers to a local
    // variable.
    CE::SetSelectedCountrySource({});
    EXPECT_FALSE(CE::IsActiveCountry(c));
}

TEST(SimEpidemic, CaseLogLine)
{
    CountryCaseInfo r;
    r._id = "REF";
    r.day = 12;
    r.date = KDateTime::FromString("13-01-2020");
    r.phaseType = PandemiPhaseType::RISE;
    r.increaseRate = 0.1234f;
    r.totalCaseCount = 1234567.9f; // 1234567.875 as a float, truncated
    r.totalCaseIncrement = 2500.0f;
    r.deathCount = 1000.0f;
    // A negative increment carries its own minus and a zero one has no sign, so the full line
    // shows (-3) and (0); only a positive one gets a plus, as in (+2,500).
    r.deathIncrement = -3.0f;
    r.recoveryCount = 0.0f;
    r.recoveryIncrement = 0.0f;
    r.activeCaseCount = 99.0f;
    r.criticalCaseCount = 7.5f;

    CountryInfoLogSettings defaults;
    // The default settings leave out the day, the rate, the death and recovery increments and the
    // active and critical counts.
    EXPECT_EQ(CE::CaseLogLine(r, defaults),
              "REF [13-01-2020] total case: 1,234,567 (+2,500) [RISE] death: 1,000 recovery: 0");
    // Every part is switched on, and the empty list at the end is the country filter, which lets
    // all countries through. The rate 0.1234 is printed as a percentage with two decimals, and the
    // critical count 7.5 is cut to 7.
    CountryInfoLogSettings all{true, true, true, true, true, true, true, true, true, true, true, true, {}};
    EXPECT_EQ(CE::CaseLogLine(r, all),
              "REF day: 12 [13-01-2020] total case: 1,234,567 (+2,500) (+ %12.34) [RISE] "
              "death: 1,000 (-3) recovery: 0 (0) active case: 99 critical case: 7");
    CountryInfoLogSettings filtered;
    filtered.filterCountries = {"TUR"};
    // A filter that does not name the country gives no line at all, not an empty one.
    EXPECT_FALSE(CE::CaseLogLine(r, filtered));
    filtered.filterCountries.push_back("REF");
    EXPECT_TRUE(CE::CaseLogLine(r, filtered));

    // PrintLog writes only while the game manager supplies settings, at the given level.
    platform::LogCapture log;
    CE::PrintLog(r, LogType::Error);
    EXPECT_TRUE(log.Lines().empty());
    // The source returns a pointer to the local settings, so it has to be cleared again before
    // they go out of scope.
    CE::SetCaseLogSource([&]() -> const CountryInfoLogSettings* { return &defaults; });
    CE::PrintLog(r, LogType::Error);
    CE::PrintLog(r, LogType::Exception);
    CE::PrintLog(r, LogType::Warning);
    CE::PrintLog(r, LogType::Log);
    CE::PrintLog(r, LogType::Assert);
    CE::SetCaseLogSource({});
    // Error and Exception both arrive as errors, which makes two. Assert adds to none of the three
    // counts checked here.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Info), 1);
}

// The player's model over countries with a recovery penalty (the shipped countries set 1 to 6 days):
// recoveries begin on day minRecoveryDay − level + penalty, and each day's recoveries are the cases
// of that many days before that did not die.
TEST(SimEpidemic, ActiveCountryRecoveryPenaltyAndLevelsShiftTheRecoveries)
{
    const auto s = sim_test::ReferenceSettings(); // minRecoveryDay 23
    // The first recovery days in the table are worked out from 23, so a changed default should
    // fail here rather than in each row.
    ASSERT_EQ(s.minRecoveryDay, 23);
    // The first recovery day is 23 − level + penalty: level 5 with penalty 6 gives 24, and with
    // penalty 1 gives 19.
    struct Case
    {
        int32_t penalty;
        int32_t level;
        int32_t firstRecoveryDay;
    } cases[] = {
        {0, 0, 23}, {1, 0, 24}, {3, 0, 26}, {6, 0, 29}, {3, 2, 24}, {6, 5, 24}, {1, 5, 19},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(testing::Message() << "penalty " << k.penalty << ", level " << k.level);
        auto c = sim_test::ReferenceCountry();
        c.pandemiInfo.recoveryDayPenalty = k.penalty;
        std::vector<CountryCaseInfo> h{*CE::CalculateCase(c, *c.pandemiInfo.startDate, s)};
        // 40 days are enough for the latest row, which starts on day 29 and is checked seven days
        // later, on day 36.
        for (int d = 1; d <= 40; ++d)
            h.push_back(*CE::CalculateMyNextDayCase(c, h, s, GameDifficulty::EASY, 0.0f, k.level));
        const auto first = static_cast<size_t>(k.firstRecoveryDay);
        EXPECT_EQ(h[first - 1].recoveryCount, 0.0f);
        EXPECT_EQ(h[first].recoveryCount, 1.0f) << "the start record's one case";
        for (size_t d : {first + 1, first + 7, size_t{40}})
        {
            // Day d takes its recoveries from day d − first. With first = 24, day 25 uses day 1
            // and day 40 uses day 16.
            const CountryCaseInfo& old = h[d - first];
            EXPECT_EQ(h[d].recoveryCount, old.totalCaseCount - old.deathCount) << "day " << d;
            EXPECT_EQ(h[d].recoveryIncrement, h[d].recoveryCount - h[d - 1].recoveryCount) << "day " << d;
            // The grouping follows the model, deaths subtracted before recoveries, because another
            // order could round differently and break the exact comparison.
            EXPECT_EQ(h[d].activeCaseCount, (h[d].totalCaseCount - h[d].deathCount) - h[d].recoveryCount)
                << "day " << d;
        }
    }
}
