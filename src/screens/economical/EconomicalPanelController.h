// EconomicalPanelController (data side): the game's cost and exchange settings, the player's
// latest economical record with its two signals, the research days and the five actions. The
// panel's view attaches through IEconomicalView.
#pragma once

#include "platform/Signal.h"
#include "platform/Task.h"
#include "platform/core/Singleton.h"
#include "sim/CountrySettings.h"
#include "sim/EconomyRecords.h"
#include "state/PlayerInfoEvents.h"
#include "state/PlayerInfoLoadedListener.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <cstdint>
#include <optional>

namespace game
{

class PlayerInfoSystem;

// Which of the panel's five actions may be taken now.
struct EconomicalButtonStates
{
    bool admToMoney = false;
    bool moneyToAdm = false;
    bool vaccineResearch = false;
    bool recoveryLevelUpgrade = false;
    bool healthCareCapacityUpgrade = false;
};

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
    // The day from which research may be bought (and research events may come).
    int32_t vaccineResearchMinDay = 90;
    // The day from which the research badge may show.
    int32_t vaccineResearchNotificationDay = 150;
    // Hides the panel; may be absent.
    platform::Ref<KelmGames::UI::KButton> closeButton;
    // The panel's view; may be absent.
    IEconomicalView* view = nullptr;
    // The latest economical record.
    EconomicalInfo economicalInfo;
    EconomicalEvent OnEconomyInfoChanged;
    EconomicalEvent OnEconomyInfoChangedLateUpdated;
    // The costs and exchange rates; none until "Data/CountrySettingsData" has loaded.
    std::optional<CountrySettings> countrySettings;
    // The panel shown and hidden; set by the scene, else the one on the same object.
    platform::Ref<KelmGames::UI::Panel> panel;

    // Takes the panel and starts loading the settings in the background.
    void Awake() override;
    void OnEnable() override;
    // Subscribes now when the player info system woke after this component.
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

    // Research day reached and money for one step.
    bool IsVaccineResearchNotification() const;
    // The actions the player may take with these records (research also waits for its day).
    static EconomicalButtonStates ButtonStates(const AdmInfo& adm, const EconomicalInfo& economy,
                                               const CountrySettings& settings,
                                               float healthCareCapacityLimit);

    // Subscribed to the player info system's OnPlayerInfoLoaded.
    void OnPlayerInfoLoaded(bool isLoaded);
    // Draws the view from the latest records without raising the signals (a view attached late).
    void RedrawView();

    // The five actions; each fails when the settings have not loaded or there is no player info system.
    platform::Task<> VaccineResearch();
    platform::Task<> HealthCareCapacityUpgrade();
    platform::Task<> RecoveryLevelUpgrade();
    platform::Task<> ExchangeAdmToMoney();
    platform::Task<> ExchangeMoneyToAdm();

private:
    // The button states and the research availability, when the settings and a record are in.
    void RedrawButtons();

    platform::Ref<KelmGames::UI::KButton> subscribedClose;
    platform::ListenerId closeListener = 0;
    PlayerInfoLoadedListener playerInfoListener{[this](bool isLoaded) { OnPlayerInfoLoaded(isLoaded); }};
};

} // namespace game
