// The player's daily economy records: EconomicalInfo, AdmInfo and the decisions' DecisionStateInfo.
#pragma once

#include "sim/DecisionEffect.h"
#include "sim/KDateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game
{

// A value record: the money side of one game day (fields in saved-game order).
struct EconomicalInfo
{
    std::string countryId;
    int32_t days = 0; // game day, 0 = start
    std::optional<KDateTime> date;
    float totalMoney = 0.0f;
    float income = 0.0f;                  // daily base income, fixed at game creation
    float expence = 0.0f;                 // daily expense, fixed at game creation
    float vaccineResearch = 0.0f;         // 1 = complete
    float totalHealthCareCapacity = 0.0f; // before the capacity effect
    float upgratedRecoveryLevel = 0.0f;   // bought recovery levels (a whole number)

    friend bool operator==(const EconomicalInfo&, const EconomicalInfo&) = default;
};

// A value record: one decision's switch state.
struct DecisionStateInfo
{
    std::string decisionId;  // an AdmDecision _id
    bool isOn = false;       // switched on now
    bool isOnBefore = false; // has been switched at least once

    friend bool operator==(const DecisionStateInfo&, const DecisionStateInfo&) = default;
};

// A value record: the adm side of one game day (fields in saved-game order).
struct AdmInfo
{
    std::string countryId;
    int32_t days = 0;
    std::optional<KDateTime> date;
    float admValue = 0.0f;
    float admIncrementValue = 0.0f;                // daily adm income, fixed at game creation
    DecisionEffect overalDecisionEffect;           // (0, 0, 0) at creation, carried forward unchanged
    std::vector<DecisionStateInfo> decisionStates; // one per decision of the country, in list order

    friend bool operator==(const AdmInfo&, const AdmInfo&) = default;
};

} // namespace game
