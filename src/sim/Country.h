// Country and its parts: names, statistics, demography, the course of its epidemic, its decisions,
// its own economy settings.
#pragma once

#include "sim/CountrySettings.h"
#include "sim/Enums.h"
#include "sim/KDateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game
{

struct CountryInfo
{
    std::string name; // text key of the country's name
    std::string flag; // image asset path
    std::string presidentName;
    std::string capitalCity;
    std::string economicalCity;
    // The half of the globe the capital lies in (seasonal events follow its seasons); northern when
    // the data does not say.
    Hemisphere hemisphere = Hemisphere::NORTH;

    friend bool operator==(const CountryInfo&, const CountryInfo&) = default;
};

// Shares of the population by age group.
struct CountryDemography
{
    float teenRatio = 0.0f;
    float adultRatio = 0.0f;
    float elderRatio = 0.0f;

    friend bool operator==(const CountryDemography&, const CountryDemography&) = default;
};

struct CountryStats
{
    int32_t population = 0;
    CountryDemography demography;
    int32_t administrationLevel = 0; // multiplies the daily adm income
    int32_t economicalLevel = 0;     // multiplies the daily money income
    int32_t healthCareLevel = 0;     // lowers the death increment

    friend bool operator==(const CountryStats&, const CountryStats&) = default;
};

// A decision offered in one country, optionally with its own numbers.
struct CountryDecisionItem
{
    std::string admDecisionId; // _id of the catalogue decision
    bool isOverride = false;   // the six numbers below replace the catalogue's
    float pmEffect = 0.0f;
    float economicalEffect = 0.0f;
    float healthCapacityEffect = 0.0f;
    float admCost = 0.0f;
    float admReopenCost = 0.0f;
    float moneyCost = 0.0f;
    std::string admDecisionTitle; // carried only

    const std::string& AdmDecisionId() const { return admDecisionId; }
    bool IsOverride() const { return isOverride; }

    friend bool operator==(const CountryDecisionItem&, const CountryDecisionItem&) = default;
};

// The decision list of a fresh record: "dec01" … "dec12", nothing overridden.
std::vector<CountryDecisionItem> DefaultDecisionList();

struct CountryPandemiInfo
{
    CountryDifficulty difficulty = CountryDifficulty::EASY;
    std::optional<KDateTime> startDate; // day 0 of the country's epidemic
    std::vector<int32_t> phaseDayCount; // days of each phase, indexed by PandemiPhaseType (7 entries)
    std::vector<CountryDecisionItem> decisionList = DefaultDecisionList();
    float deathRatioPenalty = 0.5f; // deaths × (1 + this)
    int32_t recoveryDayPenalty = 0; // days added to the recovery time
    float defaultHealthCareCapacity = 1000.0f;
    float healthCareCapacityLimit = 75000.0f;
    float healthCareCapacityUpgradeAmount = 1000.0f;
    // Scales the player's start speed of spread in this country (dense cities, long winters);
    // none: the shared start speeds as they are.
    std::optional<float> spreadSpeedFactor;

    friend bool operator==(const CountryPandemiInfo&, const CountryPandemiInfo&) = default;
};

struct Country
{
    static constexpr bool storable = true;

    std::string _id;
    CountryInfo info;
    CountryStats stats;
    CountryPandemiInfo pandemiInfo;
    // The country's own economy numbers where the shared settings do not fit it; empty members
    // keep the shared value.
    CountrySettingsOverride countrySettings;

    friend bool operator==(const Country&, const Country&) = default;
};

} // namespace game
