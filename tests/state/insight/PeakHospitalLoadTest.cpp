// The peak hospital load of a game, the figure of the game over panel and the past games list: each
// day's critical cases against that day's capacity with the measures in force and the running event
// buffs, on small records built by hand.
#include "state/PlayerInfo.h"
#include "state/insight/HistorySeries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace game;

namespace
{

const KDateTime kDay0(std::chrono::sys_days{std::chrono::year{2020} / 3 / 1});

struct Day
{
    float critical = 0.0f;
    float capacity = 1000.0f; // the base capacity (upgrades included)
    bool fieldHospitals = false;
};

// One record a day of the player's country "AAA"; `buff` answers an event on day 1 that adds
// `buff` capacity for two days.
PlayerInfo Record(const std::vector<Day>& days, float buff = 0.0f)
{
    PlayerInfo r;
    r.selectedCountryId = "AAA";
    CountryHistory mine;
    mine._id = "AAA";
    for (size_t i = 0; i < days.size(); ++i)
    {
        const KDateTime date = kDay0.AddDays(static_cast<int32_t>(i));
        CountryCaseInfo cases;
        cases.day = static_cast<int32_t>(i);
        cases.date = date;
        cases.criticalCaseCount = days[i].critical;
        mine.olderCaseInfos.push_back(cases);
        EconomicalInfo economy;
        economy.days = static_cast<int32_t>(i);
        economy.date = date;
        economy.totalHealthCareCapacity = days[i].capacity;
        r.economicalInfoHistory.push_back(economy);
        AdmInfo adm;
        adm.days = static_cast<int32_t>(i);
        adm.date = date;
        adm.decisionStates = {{"dec03", days[i].fieldHospitals, days[i].fieldHospitals}};
        r.admInfoHistory.push_back(adm);
        r.date = date;
    }
    r.countryHistories.push_back(std::move(mine));
    if (buff != 0.0f)
    {
        GE_Record answer;
        answer.geId = "event01";
        answer.selectedDecision.effect = GE_DecisionEffectType::HEALTHCARE_CAPACITY_PERCENTAGE;
        answer.selectedDecision.effectPercentage = buff;
        answer.selectedDecision.isEffectBuff = true;
        answer.selectedDecision.buffDayCount = 2;
        answer.date = kDay0.AddDays(1);
        r.gameEventHistory.push_back(answer);
    }
    return r;
}

std::vector<AdmDecision> Catalogue()
{
    AdmDecision fieldHospitals;
    fieldHospitals._id = "dec03";
    fieldHospitals.healthCapacityEffect = 0.25f;
    return {fieldHospitals};
}

TEST(PeakHospitalLoadTest, EachDayCountsAgainstItsCapacityWithTheEffectsOfThatDay)
{
    struct Case
    {
        const char* what;
        std::vector<Day> days;
        float buff;
        float peak;
    } cases[] = {
        {"no effects: the busiest day against the base capacity", {{200}, {900}, {600}}, 0.0f, 0.9f},
        {"field hospitals on the busiest day: it counts against 1 250 beds",
         {{200}, {1000, 1000, true}, {950}},
         0.0f,
         0.95f},
        {"over the capacity even with the measure", {{200}, {1500, 1000, true}}, 0.0f, 1.2f},
        {"an upgraded base capacity", {{800}, {1200, 2000}}, 0.0f, 0.8f},
        {"an event's capacity buff on days 1 and 2", {{300}, {1200}, {1200}, {700}}, 0.5f, 0.8f},
        {"measure and buff add up", {{100}, {1750, 1000, true}}, 0.5f, 1.0f},
        {"a day without capacity is left out", {{400}, {900, 0}}, 0.0f, 0.4f},
        {"no game days", {}, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Insight::PeakHospitalLoad(Record(c.days, c.buff), Catalogue()), c.peak) << c.what;
}

TEST(PeakHospitalLoadTest, WithoutTheDecisionCatalogueTheMeasuresAddNothing)
{
    EXPECT_FLOAT_EQ(Insight::PeakHospitalLoad(Record({{200}, {1000, 1000, true}}), {}), 1.0f);
    PlayerInfo noCountry = Record({{200}, {900}});
    noCountry.countryHistories.clear();
    EXPECT_EQ(Insight::PeakHospitalLoad(noCountry, Catalogue()), 0.0f);
}

} // namespace
