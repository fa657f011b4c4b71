// EconomicalPanelController (screen side): the economical panel over the economy rules: the
// player's latest economical record with its two signals for the screens, the panel shown and
// hidden, and the view drawn from the record, the settings and the rules' "can do" answers. The
// panel's view attaches through IEconomicalView.
#pragma once

#include "platform/Signal.h"
#include "platform/Task.h"
#include "platform/core/Singleton.h"
#include "sim/CountrySettings.h"
#include "sim/EconomyRecords.h"
#include "state/PlayerInfoEvents.h"
#include "state/PlayerInfoLoadedListener.h"
#include "state/rules/EconomicalRules.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <cstdint>
#include <optional>

namespace game
{

class PlayerInfoSystem;
struct EconomyReasons;

// The economical panel's view; optional.
class IEconomicalView
{
public:
    virtual ~IEconomicalView() = default;
    virtual void Update(const EconomicalInfo& economicalInfo) = 0;
    virtual void Update(const CountrySettings& countrySettings) = 0;
    virtual void Update(const EconomicalButtonStates& states) = 0;
    virtual void Update(int32_t currentDay, int32_t minVaccineResearchDay, int32_t notificationDay,
                        float currentMoney, float vaccineResearchCostPerLevel) = 0;
};

class EconomicalPanelController : public platform::Singleton<EconomicalPanelController>
{
public:
    // Hides the panel; may be absent.
    platform::Ref<KelmGames::UI::KButton> closeButton;
    // The panel's view; may be absent.
    IEconomicalView* view = nullptr;
    // The settings the view's price labels show (the player's country may have prices of its own).
    std::optional<CountrySettings> labelledSettings;
    // The latest economical record.
    EconomicalInfo economicalInfo;
    EconomicalEvent OnEconomyInfoChanged;
    EconomicalEvent OnEconomyInfoChangedLateUpdated;
    // The panel shown and hidden; set by the scene, else the one on the same object.
    platform::Ref<KelmGames::UI::Panel> panel;

    // Takes the panel.
    void Awake() override;
    void OnEnable() override;
    // Subscribes now when the player info system or the rules woke after this component.
    void Start() override;
    void OnDisable() override;

    const EconomicalInfo& GetEconomicalInfo() const { return economicalInfo; }
    // Stores the record, redraws the view, then raises the two signals.
    void SetEconomicalInfo(const EconomicalInfo& value);

    // The panel's show and hide signals; nullptr without a panel.
    platform::Signal<>* OnShowPanel();
    platform::Signal<>* OnHidePanel();
    // Shows or hides the panel (shown from the management screen's economical button).
    void ShowPanelAnimated();
    void HidePanelAnimated();

    // Research day reached and money for one step (the rules' answer on the panel's record).
    bool IsVaccineResearchNotification() const;

    // Why each of the five buttons cannot be pressed now, on the player's latest records (empty
    // reasons without a record or settings).
    EconomyReasons ButtonReasons() const;

    // Subscribed to the player info system's OnPlayerInfoLoaded.
    void OnPlayerInfoLoaded(bool isLoaded);
    // Draws the view from the latest records without raising the signals (a view attached late).
    void RedrawView();

    // The five actions of the buttons: the rules' executes (refused when their query says no).
    platform::Task<> VaccineResearch();
    platform::Task<> HealthCareCapacityUpgrade();
    platform::Task<> RecoveryLevelUpgrade();
    platform::Task<> ExchangeAdmToMoney();
    platform::Task<> ExchangeMoneyToAdm();

private:
    // The button states and the research availability, when the settings and a record are in.
    void RedrawButtons();
    // Labels the buttons once the rules' settings are in.
    void OnCountrySettingsLoaded();
    void ListenToRules();

    platform::Ref<KelmGames::UI::KButton> subscribedClose;
    platform::ListenerId closeListener = 0;
    platform::Ref<EconomicalRules> subscribedRules;
    platform::ListenerId settingsListener = 0;
    PlayerInfoLoadedListener playerInfoListener{[this](bool isLoaded) { OnPlayerInfoLoaded(isLoaded); }};
};

} // namespace game
