// PandemiSettings: the pandemic's global model (phase curves, active-country curve, death and
// critical ratios, recovery time).
#pragma once

#include "sim/Enums.h"
#include "sim/KDateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game
{

struct PandemiPhase
{
    PandemiPhaseType type = PandemiPhaseType::INCUBATION;
    float startRatio = 0.0f; // growth rate on the phase's first day
    float endRatio = 0.0f;   // growth rate the phase moves towards by its end

    friend bool operator==(const PandemiPhase&, const PandemiPhase&) = default;
};

// The seven phases of a fresh record, in enumeration order.
std::vector<PandemiPhase> DefaultPandemiPhases();

// The growth curve of the player's country.
struct ActiveCountryPandemiSettings
{
    std::vector<float> spreadStartSpeeds{0.3f, 0.35f, 0.4f, 0.45f, 0.5f}; // by GameDifficulty
    float spreadEndSpeed = 0.005f;
    float spreadDay = 120.0f;

    friend bool operator==(const ActiveCountryPandemiSettings&,
                           const ActiveCountryPandemiSettings&) = default;
};

struct PandemiSettings
{
    static constexpr bool storable = true;

    std::string pandemiName;
    std::optional<KDateTime> pandemiStartDate;
    std::vector<PandemiPhase> phases = DefaultPandemiPhases();
    std::optional<ActiveCountryPandemiSettings> activeCountrySettings;
    float deathRatePerHealthCareLevel = 0.09f;
    float teenCriticalRatio = 0.0f;
    float adultCriticalRatio = 0.0f;
    float elderCriticalRatio = 0.0f;
    int32_t minRecoveryDay = 23;

    // The first phase of this type; none when the list has no such entry.
    const PandemiPhase* FindPhase(PandemiPhaseType type) const
    {
        for (const auto& phase : phases)
            if (phase.type == type)
                return &phase;
        return nullptr;
    }

    friend bool operator==(const PandemiSettings&, const PandemiSettings&) = default;
};

} // namespace game
