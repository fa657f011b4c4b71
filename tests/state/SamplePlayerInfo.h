// A deterministic player record of any size for the save tests and benchmarks: every country
// with a growing epidemic, one economical and adm record a day, a few answered events.
#pragma once

#include "state/PlayerInfo.h"

#include <cstdio>
#include <string>

namespace testing_support
{

// Builds a player record by plain arithmetic with no random source, so equal arguments give equal
// records and a test can compare what it saved with what it loads. Each country's case records
// carry running totals from day to day, so they must be made in date order. The selected country
// then gets one economical and one adm record a day, and events follow at weekly steps.
inline game::PlayerInfo MakeSamplePlayerInfo(int countries, int days, int events = 4)
{
    using namespace game;
    PlayerInfo info;
    // Matches the id that the loop below gives to country 0, so the selection exists once
    // countries is at least 1.
    info.selectedCountryId = "C000";
    info.difficulty = GameDifficulty::HARD;
    info.version = "0.02";
    KDateTime start = KDateTime::FromYmd(2020, 1, 5);
    // The date of the last record: 5 days from 5 January end on 9 January.
    info.date = start.AddDays(days - 1);
    info.countryHistories.reserve(static_cast<size_t>(countries));
    for (int c = 0; c < countries; ++c)
    {
        char id[16];
        // Pads to three digits, so 7 gives "C007". The buffer has room for the longest int.
        std::snprintf(id, sizeof id, "C%03d", c);
        CountryHistory history;
        history._id = id;
        history.olderCaseInfos.reserve(static_cast<size_t>(days));
        float total = 3.0f + static_cast<float>(c);
        float deaths = 0.0f;
        float recovered = 0.0f;
        float rate = 0.17f + 0.001f * static_cast<float>(c % 13);
        for (int d = 0; d < days; ++d)
        {
            CountryCaseInfo r;
            r._id = id;
            // Shifts the day count by country, so that negative days occur too: country 5 starts
            // at day -5 and reaches 0 on its sixth record.
            r.day = d - c % 20;
            r.date = start.AddDays(d);
            // Moves one phase on every 60 records and wraps after seven: record 60 has phase 1 and
            // record 420 has phase 0 again.
            r.phaseType = static_cast<PandemiPhaseType>((d / 60) % 7);
            r.increaseRate = rate;
            // Taken from the total before it grows. Country 0 starts with 3 * 0.17 = 0.51 new
            // cases and a total of 3.51.
            float increment = total * rate;
            r.totalCaseIncrement = increment;
            total = total + increment;
            r.deathIncrement = increment * 0.021f;
            r.recoveryIncrement = increment * 0.63f;
            deaths = deaths + r.deathIncrement;
            recovered = recovered + r.recoveryIncrement;
            r.totalCaseCount = total;
            r.deathCount = deaths;
            r.recoveryCount = recovered;
            // Deaths and recoveries together take 65.1 percent of each increment, so the active
            // count stays above zero.
            r.activeCaseCount = total - deaths - recovered;
            r.criticalCaseIncrement = increment * 0.013f;
            r.criticalCaseCount = r.activeCaseCount * 0.013f;
            history.olderCaseInfos.push_back(r);
            rate = rate * 0.991f;
        }
        info.countryHistories.push_back(std::move(history));
    }
    for (int d = 0; d < days; ++d)
    {
        EconomicalInfo e;
        e.countryId = info.selectedCountryId;
        e.days = d;
        e.date = start.AddDays(d);
        e.totalMoney = 10000.0f + 412.5f * static_cast<float>(d);
        e.income = 500.0f;
        e.expence = 125.0f;
        // The division is between integers, so the value moves in steps: 0 up to day 89, then 0.2
        // from day 90. The capacity and the recovery level below step in the same way.
        e.vaccineResearch = 0.2f * static_cast<float>(d / 90);
        e.totalHealthCareCapacity = 1000.0f + 1000.0f * static_cast<float>(d / 30);
        e.upgratedRecoveryLevel = static_cast<float>(d / 100);
        info.economicalInfoHistory.push_back(e);

        AdmInfo a;
        a.countryId = info.selectedCountryId;
        a.days = d;
        a.date = e.date;
        a.admValue = 50.0f + 7.3f * static_cast<float>(d);
        a.admIncrementValue = 30.0f;
        for (int k = 1; k <= 12; ++k)
        {
            char decision[16];
            std::snprintf(decision, sizeof decision, "dec%02d", k);
            // The two flags follow different cycles, 5 and 3, so all four combinations turn up
            // across the days.
            a.decisionStates.push_back({decision, (d + k) % 5 == 0, (d + k) % 3 == 0});
        }
        info.admInfoHistory.push_back(std::move(a));
    }
    for (int i = 0; i < events; ++i)
    {
        GE_Record record;
        record.geId = "ge" + std::to_string(i);
        record.selectedDecision.title = "ge" + std::to_string(i) + "_answer";
        // The remainders keep the casts within 0 to 3 and 0 to 8 for any number of events.
        record.selectedDecision.cost = static_cast<GE_DecisionCostType>(i % 4);
        record.selectedDecision.costAmount = 150.0f;
        record.selectedDecision.effect = static_cast<GE_DecisionEffectType>(i % 9);
        record.selectedDecision.effectCount = 500.0f;
        record.selectedDecision.effectPercentage = 0.2f;
        record.selectedDecision.isEffectBuff = i % 2 == 1;
        record.selectedDecision.buffDayCount = 3 + i;
        // Depends on i alone: with 4 events the last falls 21 days after the start, however few
        // days were asked for.
        record.date = start.AddDays(i * 7);
        info.gameEventHistory.push_back(record);
    }
    return info;
}

} // namespace testing_support
