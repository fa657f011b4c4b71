// CountryInfoLogSettings: which parts of a country's case record the debug case log writes.
#pragma once

#include <string>
#include <vector>

namespace game
{

struct CountryInfoLogSettings
{
    bool showDay = false;
    bool showDate = true;
    bool showPhaseType = true;
    bool showIncreaseRate = false;
    bool showTotalCaseCount = true;
    bool showDeathCount = true;
    bool showRecoveryCount = true;
    bool showActiveCaseCount = false;
    bool showCriticalCaseCount = false;
    bool showTotalCaseIncrement = true;
    bool showDeathIncrement = false;
    bool showRecoveryIncrement = false;
    std::vector<std::string> filterCountries; // empty: log every country

    friend bool operator==(const CountryInfoLogSettings&, const CountryInfoLogSettings&) = default;
};

} // namespace game
