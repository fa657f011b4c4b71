// The data-asset containers of the simulation: one record (or list) per JSON file under data/.
#pragma once

#include "sim/AdmDecision.h"
#include "sim/Country.h"
#include "sim/CountrySettings.h"
#include "sim/GameEvent.h"
#include "sim/PandemiSettings.h"

#include <string>
#include <vector>

namespace game
{

// {"country": {...}}, one file per country at "Data/CountryData/<asset name>".
struct CountryData
{
    static constexpr bool storable = true;
    Country country;
};

// {"countrySettings": {...}} at "Data/CountrySettingsData".
struct CountrySettingsData
{
    static constexpr bool storable = true;
    CountrySettings countrySettings;
};

// {"pandemiSettings": {...}}, the first such asset under "Data".
struct PandemiSettingsData
{
    static constexpr bool storable = true;
    PandemiSettings pandemiSettings;
};

// {"pandemiId": "...", "decisions": [...]}, the first such asset under "Data".
struct AdmDecisionData
{
    static constexpr bool storable = true;
    std::string pandemiId;
    std::vector<AdmDecision> decisions;
};

// {"events": [...]}, the first such asset under "Data".
struct GameEventData
{
    static constexpr bool storable = true;
    std::vector<GameEvent> events;
};

} // namespace game
