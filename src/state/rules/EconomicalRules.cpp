/*
 * Works out which money and adm actions are open and passes the permitted ones to the player info
 * system. Awake starts loading the country settings, which hold the prices, and they may arrive
 * later. Each action asks its Can query first and gives back a failed task when refused, so the
 * system is then not called.
 */
#include "state/rules/EconomicalRules.h"

#include "sim/DataAssets.h"
#include "sim/EconomyRules.h"
#include "state/PlayerInfoSystem.h"

#include <string>

namespace game
{

void EconomicalRules::Awake()
{
    LoadCountrySettingsDataAsync(
        [this, token = LifeToken()](std::optional<CountrySettingsData> data)
        {
            // The load may finish after the component is gone, so the token is tested before a
            // member is touched. Without data the settings stay unset and no signal is raised.
            if (token.expired() || !data)
                return;
            countrySettings = data->countrySettings;
            OnCountrySettingsLoaded.Raise();
        });
}

EconomicalButtonStates EconomicalRules::ButtonStates(const AdmInfo& adm, const EconomicalInfo& economy,
                                                     const CountrySettings& settings,
                                                     float healthCareCapacityLimit,
                                                     int32_t vaccineResearchMinDay)
{
    float money = economy.totalMoney;
    EconomicalButtonStates s;
    // Holding exactly the amount is enough, here and in the money tests below.
    s.admToMoney = adm.admValue >= settings.admToMoneyExchange.firstValue;
    s.moneyToAdm = money >= settings.moneyToAdmExchange.firstValue;
    s.vaccineResearch = money >= settings.vaccineResearchCostPerLevel && economy.vaccineResearch < 1.0f &&
                        IsVaccineResearchDay(economy.days, vaccineResearchMinDay);
    // With a level count of 5, level 4 can still be raised and level 5 cannot.
    s.recoveryLevelUpgrade = money >= settings.recoveryUpgradeCostPerLevel &&
                             economy.upgratedRecoveryLevel < static_cast<float>(settings.recoveryLevelCount);
    // The capacity is compared as it stands before the upgrade, so at the limit the button closes,
    // while just under it one more upgrade is open.
    s.healthCareCapacityUpgrade = money >= settings.healthCareCapacityUpgradeCost &&
                                  economy.totalHealthCareCapacity < healthCareCapacityLimit;
    return s;
}

EconomicalButtonStates EconomicalRules::CurrentButtonStates() const
{
    auto* system = PlayerInfoSystem::Instance();
    if (!countrySettings || !system || !system->IsLoaded())
        return {};
    const PlayerInfo* record = system->CurrentPlayerInfo();
    if (record->admInfoHistory.empty() || record->economicalInfoHistory.empty())
        return {};
    const Country* country = system->SelectedCountry();
    // Without a country the limit is 0, and as the test is a strict "less than", a capacity of 0
    // or more keeps the upgrade closed.
    float limit = country ? country->pandemiInfo.healthCareCapacityLimit : 0.0f;
    return ButtonStates(record->admInfoHistory.back(), record->economicalInfoHistory.back(), *countrySettings,
                        limit, vaccineResearchMinDay);
}

bool EconomicalRules::IsVaccineResearchNotification(const EconomicalInfo& economy) const
{
    // Until the settings have loaded, the default cost of a fresh CountrySettings is used, so the
    // query always has a price to compare.
    float cost = countrySettings ? countrySettings->vaccineResearchCostPerLevel
                                 : CountrySettings{}.vaccineResearchCostPerLevel;
    return economy.days >= vaccineResearchNotificationDay && economy.totalMoney >= cost;
}

namespace
{
platform::Task<> Refused(const char* action)
{
    // `action` is put in as the subject of the sentence, so pass a noun phrase, as in "a research
    // step cannot be done now".
    return platform::Task<>::FromError(std::string("EconomicalRules: ") + action + " cannot be done now");
}
} // namespace

platform::Task<> EconomicalRules::VaccineResearch()
{
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !CanVaccineResearch())
        return Refused("a research step");
    // Dereferencing needs loaded settings; this method does not test that itself but leaves it to
    // the Can query above. The same goes for the other actions.
    return system->VaccineResearch(*countrySettings);
}

platform::Task<> EconomicalRules::HealthCareCapacityUpgrade()
{
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !CanHealthCareCapacityUpgrade())
        return Refused("a capacity upgrade");
    return system->HealthCareCapacityUpgrade(*countrySettings);
}

platform::Task<> EconomicalRules::RecoveryLevelUpgrade()
{
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !CanRecoveryLevelUpgrade())
        return Refused("a recovery upgrade");
    return system->RecoveryLevelUpgrade(*countrySettings);
}

platform::Task<> EconomicalRules::ExchangeAdmToMoney()
{
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !CanExchangeAdmToMoney())
        return Refused("the adm to money exchange");
    auto amounts = EconomyRules::AdmToMoneyExchange(*countrySettings);
    // Both exchanges end in this same call, so the direction comes only from the adm and money
    // amounts worked out by EconomyRules.
    return system->Exchange(amounts.adm, amounts.money);
}

platform::Task<> EconomicalRules::ExchangeMoneyToAdm()
{
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !CanExchangeMoneyToAdm())
        return Refused("the money to adm exchange");
    auto amounts = EconomyRules::MoneyToAdmExchange(*countrySettings);
    return system->Exchange(amounts.adm, amounts.money);
}

} // namespace game
