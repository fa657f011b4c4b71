// CountryCaseInfo: the state of one country's epidemic at the end of one day.
#pragma once

#include "sim/Enums.h"
#include "sim/KDateTime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game
{

// A value record. An empty _id marks a record that was not found (all fields default).
struct CountryCaseInfo
{
    std::string _id;
    int32_t day = 0; // days since the country's start date; negative before it
    std::optional<KDateTime> date;
    PandemiPhaseType phaseType = PandemiPhaseType::INCUBATION;
    float increaseRate = 0.0f; // daily growth factor used that day (0.17 = +17 %)
    float totalCaseCount = 0.0f;
    float deathCount = 0.0f;
    float recoveryCount = 0.0f;
    float activeCaseCount = 0.0f;
    float criticalCaseCount = 0.0f;
    float criticalCaseIncrement = 0.0f;
    float totalCaseIncrement = 0.0f;
    float deathIncrement = 0.0f;
    float recoveryIncrement = 0.0f;

    friend bool operator==(const CountryCaseInfo&, const CountryCaseInfo&) = default;
};

} // namespace game
