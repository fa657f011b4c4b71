// CountrySettings: the economy's balance numbers for the whole game, ValuePair, and a country's own
// numbers that replace some of them.
#pragma once

#include <cstdint>
#include <optional>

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

// The members of CountrySettings that one country sets for itself (a missing member keeps the
// shared value). The exchanges' two amounts are set one by one.
struct CountrySettingsOverride
{
    std::optional<float> financeExpenceIncomeRatio;
    std::optional<float> admIncomePerAdministrationLevel;
    std::optional<float> moneyIncomePerEconomicalLevel;
    std::optional<float> vaccineResearchCostPerLevel;
    std::optional<int32_t> vaccineResearchLevelCount;
    std::optional<float> healthCareCapacityUpgradeCost;
    std::optional<float> recoveryUpgradeCostPerLevel;
    std::optional<int32_t> recoveryLevelCount;
    std::optional<float> admToMoneyExchangeFirstValue;
    std::optional<float> admToMoneyExchangeSecondValue;
    std::optional<float> moneyToAdmExchangeFirstValue;
    std::optional<float> moneyToAdmExchangeSecondValue;

    // The shared settings with this country's members put in.
    CountrySettings ApplyTo(CountrySettings shared) const
    {
        auto put = [](auto& member, const auto& value)
        {
            if (value)
                member = *value;
        };
        put(shared.financeExpenceIncomeRatio, financeExpenceIncomeRatio);
        put(shared.admIncomePerAdministrationLevel, admIncomePerAdministrationLevel);
        put(shared.moneyIncomePerEconomicalLevel, moneyIncomePerEconomicalLevel);
        put(shared.vaccineResearchCostPerLevel, vaccineResearchCostPerLevel);
        put(shared.vaccineResearchLevelCount, vaccineResearchLevelCount);
        put(shared.healthCareCapacityUpgradeCost, healthCareCapacityUpgradeCost);
        put(shared.recoveryUpgradeCostPerLevel, recoveryUpgradeCostPerLevel);
        put(shared.recoveryLevelCount, recoveryLevelCount);
        put(shared.admToMoneyExchange.firstValue, admToMoneyExchangeFirstValue);
        put(shared.admToMoneyExchange.secondValue, admToMoneyExchangeSecondValue);
        put(shared.moneyToAdmExchange.firstValue, moneyToAdmExchangeFirstValue);
        put(shared.moneyToAdmExchange.secondValue, moneyToAdmExchangeSecondValue);
        return shared;
    }
    // No member is set.
    bool IsEmpty() const
    {
        return !(financeExpenceIncomeRatio || admIncomePerAdministrationLevel ||
                 moneyIncomePerEconomicalLevel || vaccineResearchCostPerLevel || vaccineResearchLevelCount ||
                 healthCareCapacityUpgradeCost || recoveryUpgradeCostPerLevel || recoveryLevelCount ||
                 admToMoneyExchangeFirstValue || admToMoneyExchangeSecondValue ||
                 moneyToAdmExchangeFirstValue || moneyToAdmExchangeSecondValue);
    }

    friend bool operator==(const CountrySettingsOverride&, const CountrySettingsOverride&) = default;
};

} // namespace game
