/*
 * Feeds the economy view from two sources that arrive independently: the country settings, loaded
 * once in Awake, and the player records, delivered through OnPlayerInfoLoaded. Each record is
 * stored and signalled by SetEconomicalInfo; the button states and research notification follow
 * only when both a view and the settings are present. The upgrade, research and exchange methods
 * change nothing here themselves: they hand the request to PlayerInfoSystem together with the
 * settings or the amounts derived from them.
 */
#include "state/controllers/EconomicalPanelController.h"

#include "platform/Log.h"
#include "platform/Numeric.h"
#include "platform/Resources.h"
#include "sim/DataAssets.h"
#include "sim/EconomyRules.h"
#include "state/PlayerInfoSystem.h"

#include <string>
#include <utility>

namespace game
{

void EconomicalPanelController::Awake()
{
    LoadCountrySettingsDataAsync(
        [this, token = LifeToken()](std::optional<CountrySettingsData> data)
        {
            // The load may finish after the controller is gone, so the token is checked before any
            // member is touched. A failed load leaves countrySettings empty, and the requests
            // below then answer with NotReady.
            if (token.expired() || !data)
                return;
            countrySettings = data->countrySettings;
            if (view)
                view->Update(*countrySettings);
        });
}

void EconomicalPanelController::OnEnable()
{
    playerInfoListener.Listen();
}

void EconomicalPanelController::Start()
{
    playerInfoListener.Listen();
}

void EconomicalPanelController::OnDisable()
{
    playerInfoListener.Stop();
}

// Stores the record before telling the view and then the two signals, so a listener that reads
// economicalInfo back finds the new value.
void EconomicalPanelController::SetEconomicalInfo(const EconomicalInfo& value)
{
    economicalInfo = value;
    if (view)
        view->Update(economicalInfo);
    OnEconomyInfoChanged.Raise(economicalInfo);
    OnEconomyInfoChangedLateUpdated.Raise(economicalInfo);
}

bool EconomicalPanelController::IsVaccineResearchNotification() const
{
    // Falls back to the default cost of a fresh CountrySettings until the loaded settings arrive.
    float cost = countrySettings ? countrySettings->vaccineResearchCostPerLevel
                                 : CountrySettings{}.vaccineResearchCostPerLevel;
    return economicalInfo.days >= vaccineResearchNotificationDay && economicalInfo.totalMoney >= cost;
}

// Works from its arguments alone, without touching the controller. Costs are inclusive, so money
// equal to the price enables a button, while the upper limits are strict: with a
// recoveryLevelCount of 3, level 2 can still be upgraded and level 3 cannot.
EconomicalButtonStates EconomicalPanelController::ButtonStates(const AdmInfo& adm,
                                                               const EconomicalInfo& economy,
                                                               const CountrySettings& settings,
                                                               float healthCareCapacityLimit)
{
    float money = economy.totalMoney;
    EconomicalButtonStates s;
    s.admToMoney = adm.admValue >= settings.admToMoneyExchange.firstValue;
    s.moneyToAdm = money >= settings.moneyToAdmExchange.firstValue;
    s.vaccineResearch = money >= settings.vaccineResearchCostPerLevel && economy.vaccineResearch < 1.0f;
    s.recoveryLevelUpgrade = money >= settings.recoveryUpgradeCostPerLevel &&
                             economy.upgratedRecoveryLevel < static_cast<float>(settings.recoveryLevelCount);
    s.healthCareCapacityUpgrade = money >= settings.healthCareCapacityUpgradeCost &&
                                  economy.totalHealthCareCapacity < healthCareCapacityLimit;
    return s;
}

void EconomicalPanelController::OnPlayerInfoLoaded(bool isLoaded)
{
    if (!isLoaded)
        return;
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !system->IsLoaded())
        return;
    const PlayerInfo* record = system->CurrentPlayerInfo();
    // LastAdmInfo and LastEconomicalInfo are read just below, so both histories must hold at least
    // one record.
    if (record->economicalInfoHistory.empty() || record->admInfoHistory.empty())
        return;
    AdmInfo adm = system->LastAdmInfo();
    // Runs before the view and settings checks, so the signals go out even when the buttons cannot
    // be worked out.
    SetEconomicalInfo(system->LastEconomicalInfo());
    if (!view)
        return;
    if (!countrySettings)
    {
        platform::Log::Warning(
            "EconomicalPanelController: a player record arrived before the country settings");
        return;
    }
    const Country* country = system->SelectedCountry();
    // Without a country the limit is 0, which keeps the health care upgrade off for any capacity
    // of 0 or more.
    float limit = country ? country->pandemiInfo.healthCareCapacityLimit : 0.0f;
    view->Update(ButtonStates(adm, economicalInfo, *countrySettings, limit));
    view->Update(economicalInfo.days, vaccineResearchMinDay, vaccineResearchNotificationDay,
                 economicalInfo.totalMoney, countrySettings->vaccineResearchCostPerLevel);
}

namespace
{
// A failed task lets callers handle a missing system or missing settings the same way as a request
// that fails later.
platform::Task<> NotReady()
{
    return platform::Task<>::FromError(
        "EconomicalPanelController: no player info system or no country settings");
}
} // namespace

platform::Task<> EconomicalPanelController::VaccineResearch()
{
    auto* system = PlayerInfoSystem::Instance();
    return system && countrySettings ? system->VaccineResearch(*countrySettings) : NotReady();
}

platform::Task<> EconomicalPanelController::HealthCareCapacityUpgrade()
{
    auto* system = PlayerInfoSystem::Instance();
    return system && countrySettings ? system->HealthCareCapacityUpgrade(*countrySettings) : NotReady();
}

platform::Task<> EconomicalPanelController::RecoveryLevelUpgrade()
{
    auto* system = PlayerInfoSystem::Instance();
    return system && countrySettings ? system->RecoveryLevelUpgrade(*countrySettings) : NotReady();
}

platform::Task<> EconomicalPanelController::ExchangeAdmToMoney()
{
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !countrySettings)
        return NotReady();
    // Both exchanges end in the same Exchange call; the direction lies only in the pair of amounts
    // taken from the settings.
    auto amounts = EconomyRules::AdmToMoneyExchange(*countrySettings);
    return system->Exchange(amounts.adm, amounts.money);
}

platform::Task<> EconomicalPanelController::ExchangeMoneyToAdm()
{
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !countrySettings)
        return NotReady();
    auto amounts = EconomyRules::MoneyToAdmExchange(*countrySettings);
    return system->Exchange(amounts.adm, amounts.money);
}

} // namespace game
