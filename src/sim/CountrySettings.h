// CountrySettings: the economy's balance numbers for the whole game, and ValuePair.
#pragma once

#include <cstdint>

namespace game
{

// A value record.
struct ValuePair
{
    float firstValue = 0.0f;
    float secondValue = 0.0f;

    friend bool operator==(const ValuePair&, const ValuePair&) = default;
};

struct CountrySettings
{
    static constexpr bool storable = true;

    float financeExpenceIncomeRatio = 0.25f;       // daily expense as a share of the income
    float admIncomePerAdministrationLevel = 10.0f; // adm per day per administration level
    float moneyIncomePerEconomicalLevel = 100.0f;  // money per day per economical level
    float vaccineResearchCostPerLevel = 10000.0f;
    int32_t vaccineResearchLevelCount = 5;
    float healthCareCapacityUpgradeCost = 100.0f;
    float recoveryUpgradeCostPerLevel = 500.0f;
    int32_t recoveryLevelCount = 5;
    ValuePair admToMoneyExchange{150.0f, 1000.0f}; // first adm for second money
    ValuePair moneyToAdmExchange{1500.0f, 100.0f}; // first money for second adm

    friend bool operator==(const CountrySettings&, const CountrySettings&) = default;
};

} // namespace game
