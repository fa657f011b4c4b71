/*
 * Connects the economy panel's view to the economy rules and the player record. Two inputs can
 * arrive in either order, the country settings and the player record, and the buttons are drawn
 * only once both are there; whichever comes second triggers RedrawButtons. A new record is stored
 * and drawn, then published through two signals that other screens listen to. The purchase and
 * exchange methods hold no logic of their own: they forward to the rules and return their task.
 */
#include "screens/economical/EconomicalPanelController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "screens/explain/OutcomeTexts.h"
#include "state/PlayerInfoSystem.h"

#include <utility>

namespace game
{

void EconomicalPanelController::Awake()
{
    if (!panel)
        panel = gameObject()->GetComponent<KelmGames::UI::Panel>();
}

void EconomicalPanelController::OnEnable()
{
    playerInfoListener.Listen();
    ListenToRules();
    if (auto* button = closeButton.get(); button && !subscribedClose)
    {
        subscribedClose = button;
        closeListener = button->OnClickEvent.Add([this] { HidePanelAnimated(); });
    }
}

void EconomicalPanelController::Start()
{
    playerInfoListener.Listen();
    // Covers rules that did not exist yet in OnEnable; if that call succeeded, subscribedRules
    // turns this one into a no-op.
    ListenToRules();
}

void EconomicalPanelController::ListenToRules()
{
    auto* rules = EconomicalRules::Instance();
    if (!rules || subscribedRules)
        return;
    subscribedRules = rules;
    settingsListener = rules->OnCountrySettingsLoaded.Add([this] { OnCountrySettingsLoaded(); });
    // The settings may have been loaded before this panel subscribed, in which case the signal
    // will not announce them again on its own, so the handler is run by hand.
    if (rules->countrySettings)
        OnCountrySettingsLoaded();
}

void EconomicalPanelController::OnDisable()
{
    playerInfoListener.Stop();
    if (auto* button = subscribedClose.get())
        button->OnClickEvent.Remove(closeListener);
    // Cleared so that the next OnEnable subscribes again; a reference left set would make it skip
    // the button.
    subscribedClose = {};
    if (auto* rules = subscribedRules.get())
        rules->OnCountrySettingsLoaded.Remove(settingsListener);
    subscribedRules = {};
}

void EconomicalPanelController::OnCountrySettingsLoaded()
{
    auto* rules = EconomicalRules::Instance();
    if (!rules || !rules->countrySettings)
        return;
    if (view)
    {
        // Remembers which settings the labels show, so RedrawButtons can tell whether they need
        // writing again.
        labelledSettings = rules->CurrentSettings();
        view->Update(*labelledSettings);
    }
    // A record that came first gets its button states now.
    RedrawButtons();
}

platform::Signal<>* EconomicalPanelController::OnShowPanel()
{
    auto* p = panel.get();
    // Null when there is no panel, so callers must check before subscribing.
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
    // The record is stored and drawn before the signals, so a listener that reads economicalInfo
    // gets the new values. Late listeners run after all ordinary ones.
    economicalInfo = value;
    if (view)
        view->Update(economicalInfo);
    OnEconomyInfoChanged.Raise(economicalInfo);
    OnEconomyInfoChangedLateUpdated.Raise(economicalInfo);
}

bool EconomicalPanelController::IsVaccineResearchNotification() const
{
    auto* rules = EconomicalRules::Instance();
    return rules && rules->IsVaccineResearchNotification(economicalInfo);
}

namespace
{
// The player record when it holds the latest adm and economical records.
const PlayerInfo* PlayableRecord(PlayerInfoSystem* system)
{
    if (!system || !system->IsLoaded())
        return nullptr;
    const PlayerInfo* record = system->CurrentPlayerInfo();
    // Both histories are required because callers go on to read the last adm and the last economy
    // record; a null answer tells them not to.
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
    // Published even if the settings are still to come, as the decision cards recheck their money
    // on this signal. Only the buttons wait.
    SetEconomicalInfo(system->LastEconomicalInfo());
    auto* rules = EconomicalRules::Instance();
    // Drawing stops here, and OnCountrySettingsLoaded draws the buttons later from the record
    // stored above.
    if (view && (!rules || !rules->countrySettings))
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
    // Without a playable record economicalInfo may still be the default value, so it is not drawn.
    if (PlayableRecord(PlayerInfoSystem::Instance()))
        view->Update(economicalInfo);
    RedrawButtons();
}

void EconomicalPanelController::RedrawButtons()
{
    auto* rules = EconomicalRules::Instance();
    // Every path to the buttons passes this check, so callers may come at any time; the settings
    // are dereferenced below on the strength of it.
    if (!view || !rules || !rules->countrySettings || !PlayableRecord(PlayerInfoSystem::Instance()))
        return;
    // The player's country may have prices of its own: the labels follow the settings that apply.
    auto settings = rules->CurrentSettings();
    // The labels are rewritten only when the applicable settings differ from those last shown, for
    // example after a record with another country is loaded.
    if (settings != labelledSettings)
    {
        view->Update(*settings);
        labelledSettings = settings;
    }
    view->Update(rules->CurrentButtonStates());
    // The research display is drawn from the stored record, while its price comes from the
    // settings just fetched, so it matches the labels.
    view->Update(economicalInfo.days, rules->vaccineResearchMinDay, rules->vaccineResearchNotificationDay,
                 economicalInfo.totalMoney, settings->vaccineResearchCostPerLevel);
}

EconomyReasons EconomicalPanelController::ButtonReasons() const
{
    auto* rules = EconomicalRules::Instance();
    auto* system = PlayerInfoSystem::Instance();
    if (!rules || !PlayableRecord(system))
        return {};
    std::optional<CountrySettings> settings = rules->CurrentSettings();
    // No settings means no prices to compare with, so the reasons stay empty, as they do without
    // rules or a playable record.
    if (!settings)
        return {};
    const Country* country = system->SelectedCountry();
    // With no selected country the capacity limit passed on is 0.
    float limit = country ? country->pandemiInfo.healthCareCapacityLimit : 0.0f;
    return OutcomeTexts::Reasons(system->LastAdmInfo().admValue, system->LastEconomicalInfo(), *settings,
                                 limit, rules->vaccineResearchMinDay);
}

namespace
{
// Shared by the five actions below, so that a scene without rules gives callers a failed task with
// a message instead of a null to check for.
platform::Task<> NoRules()
{
    return platform::Task<>::FromError("EconomicalPanelController: the scene has no economy rules");
}
} // namespace

platform::Task<> EconomicalPanelController::VaccineResearch()
{
    auto* rules = EconomicalRules::Instance();
    // The rules decide whether the purchase can be made; this class checks neither costs nor days
    // beforehand. The other four actions work the same way.
    return rules ? rules->VaccineResearch() : NoRules();
}

platform::Task<> EconomicalPanelController::HealthCareCapacityUpgrade()
{
    auto* rules = EconomicalRules::Instance();
    return rules ? rules->HealthCareCapacityUpgrade() : NoRules();
}

platform::Task<> EconomicalPanelController::RecoveryLevelUpgrade()
{
    auto* rules = EconomicalRules::Instance();
    return rules ? rules->RecoveryLevelUpgrade() : NoRules();
}

platform::Task<> EconomicalPanelController::ExchangeAdmToMoney()
{
    auto* rules = EconomicalRules::Instance();
    return rules ? rules->ExchangeAdmToMoney() : NoRules();
}

platform::Task<> EconomicalPanelController::ExchangeMoneyToAdm()
{
    auto* rules = EconomicalRules::Instance();
    return rules ? rules->ExchangeMoneyToAdm() : NoRules();
}

} // namespace game
