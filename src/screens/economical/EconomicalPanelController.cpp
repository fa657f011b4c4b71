#include "screens/economical/EconomicalPanelController.h"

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
    if (!panel)
        panel = gameObject()->GetComponent<KelmGames::UI::Panel>();
    LoadCountrySettingsDataAsync(
        [this, token = LifeToken()](std::optional<CountrySettingsData> data)
        {
            if (token.expired() || !data)
                return;
            countrySettings = data->countrySettings;
            if (view)
                view->Update(*countrySettings);
            // A record that came first gets its button states now.
            RedrawButtons();
        });
}

void EconomicalPanelController::OnEnable()
{
    playerInfoListener.Listen();
    if (auto* button = closeButton.get(); button && !subscribedClose)
    {
        subscribedClose = button;
        closeListener = button->OnClickEvent.Add([this] { HidePanelAnimated(); });
    }
}

void EconomicalPanelController::Start()
{
    playerInfoListener.Listen();
}

void EconomicalPanelController::OnDisable()
{
    playerInfoListener.Stop();
    if (auto* button = subscribedClose.get())
        button->OnClickEvent.Remove(closeListener);
    subscribedClose = {};
}

platform::Signal<>* EconomicalPanelController::OnShowPanel()
{
    auto* p = panel.get();
    return p ? &p->OnShowPanel : nullptr;
}

platform::Signal<>* EconomicalPanelController::OnHidePanel()
{
    auto* p = panel.get();
    return p ? &p->OnHidePanel : nullptr;
}

void EconomicalPanelController::ShowPanelAnimated()
{
    if (auto* p = panel.get())
        p->ShowPanelAnimated();
}

void EconomicalPanelController::HidePanelAnimated()
{
    if (auto* p = panel.get())
        p->HidePanelAnimated();
}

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
    float cost = countrySettings ? countrySettings->vaccineResearchCostPerLevel
                                 : CountrySettings{}.vaccineResearchCostPerLevel;
    return economicalInfo.days >= vaccineResearchNotificationDay && economicalInfo.totalMoney >= cost;
}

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

namespace
{
// The player record when it holds the latest adm and economical records.
const PlayerInfo* PlayableRecord(PlayerInfoSystem* system)
{
    if (!system || !system->IsLoaded())
        return nullptr;
    const PlayerInfo* record = system->CurrentPlayerInfo();
    if (record->economicalInfoHistory.empty() || record->admInfoHistory.empty())
        return nullptr;
    return record;
}
} // namespace

void EconomicalPanelController::OnPlayerInfoLoaded(bool isLoaded)
{
    if (!isLoaded)
        return;
    auto* system = PlayerInfoSystem::Instance();
    if (!PlayableRecord(system))
        return;
    SetEconomicalInfo(system->LastEconomicalInfo());
    if (view && !countrySettings)
    {
        platform::Log::Warning(
            "EconomicalPanelController: a player record arrived before the country settings");
        return;
    }
    RedrawButtons();
}

void EconomicalPanelController::RedrawView()
{
    if (!view)
        return;
    if (PlayableRecord(PlayerInfoSystem::Instance()))
        view->Update(economicalInfo);
    RedrawButtons();
}

void EconomicalPanelController::RedrawButtons()
{
    auto* system = PlayerInfoSystem::Instance();
    if (!view || !countrySettings || !PlayableRecord(system))
        return;
    AdmInfo adm = system->LastAdmInfo();
    const Country* country = system->SelectedCountry();
    float limit = country ? country->pandemiInfo.healthCareCapacityLimit : 0.0f;
    view->Update(ButtonStates(adm, economicalInfo, *countrySettings, limit));
    view->Update(economicalInfo.days, vaccineResearchMinDay, vaccineResearchNotificationDay,
                 economicalInfo.totalMoney, countrySettings->vaccineResearchCostPerLevel);
}

namespace
{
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
