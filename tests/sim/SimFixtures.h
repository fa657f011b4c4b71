// Shared records of the simulation tests: the reference country and pandemic settings.
#pragma once

#include "sim/Country.h"
#include "sim/CountrySettings.h"
#include "sim/PandemiSettings.h"

namespace sim_test
{

// Ten days per phase, health-care level 5, teen 0.3 / adult 0.5 / elder 0.2, start 01-01-2020.
inline game::Country ReferenceCountry()
{
    game::Country c;
    c._id = "REF";
    c.stats.healthCareLevel = 5;
    c.stats.economicalLevel = 7;
    c.stats.administrationLevel = 4;
    c.stats.demography = {0.3f, 0.5f, 0.2f};
    c.pandemiInfo.startDate = game::KDateTime::FromString("01-01-2020");
    c.pandemiInfo.phaseDayCount = {10, 10, 10, 10, 10, 10, 10};
    return c;
}

// The default phases and recovery time, critical ratios teen 0.01 / adult 0.05 / elder 0.2.
inline game::PandemiSettings ReferenceSettings()
{
    game::PandemiSettings s;
    s.teenCriticalRatio = 0.01f;
    s.adultCriticalRatio = 0.05f;
    s.elderCriticalRatio = 0.2f;
    s.activeCountrySettings = game::ActiveCountryPandemiSettings{};
    return s;
}

} // namespace sim_test
