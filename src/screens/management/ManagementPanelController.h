// ManagementPanelController: the game's main screen: flag, adm and money with their daily changes,
// case figures, date and day, the capacity gauge, research bar, quarantine level and world button.
// Opens the decision, economical and world panels and steps the game for the time panel.
#pragma once

#include "l10n/KText.h"
#include "platform/GameObject.h"
#include "platform/Signal.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Graphic.h"
#include "sim/CountryCaseInfo.h"
#include "sim/EconomyRecords.h"
#include "state/PlayerInfoLoadedListener.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game
{

class AlarmMoney;
class HealthCapacityBar;
class QuarentineLevel;
class VaccineResearchBar;
class WorldButton;

class ManagementPanelController : public platform::Singleton<ManagementPanelController>
{
public:
    // The country's silhouette, tinted by its case count (the case markers draw on it).
    platform::Ref<platform::VectorImage> countryMap;
    platform::Ref<KText> admText;
    platform::Ref<KText> moneyText;
    platform::Ref<KText> totalCaseText;
    platform::Ref<KText> criticalCaseText;
    platform::Ref<KText> deathText;
    platform::Ref<KText> recoveryText;
    platform::Ref<KText> dateText;
    platform::Ref<HealthCapacityBar> healthCapacityBar;
    platform::Ref<VaccineResearchBar> vaccineResearchBar;
    platform::Ref<QuarentineLevel> quarentineLevel;
    platform::Ref<WorldButton> worldButton;
    platform::Ref<KelmGames::UI::KButton> decisionButton;
    platform::Ref<KelmGames::UI::KButton> economicalButton;
    platform::Ref<AlarmMoney> alarmMoney;
    CountryCaseInfo caseInfo;
    float admValue = 0.0f;
    float admIncrementValue = 0.0f;
    float moneyValue = 0.0f;
    float moneyIncrementValue = 0.0f;
    float totalHealtCareCapacity = 75000.0f;
    // Raised after the case record or the capacity changed.
    platform::Signal<> OnHealthCapacityUpdated;
    // The screen's panel; the one on the same object when unset.
    platform::Ref<KelmGames::UI::Panel> panel;
    std::string nextDaySound = "NextDay";
    std::string previousDaySound = "PreviousDay";
    std::string mainMenuSceneName = "MainMenuScene";

    void Awake() override;
    void OnEnable() override;
    // Subscribes to the collaborators that woke after this screen.
    void Start() override;
    void OnDisable() override;

    const CountryCaseInfo& CaseInfo() const { return caseInfo; }
    // Stores the record and refreshes the figures, the date, the gauge and the silhouette's tint.
    void CaseInfo(const CountryCaseInfo& info);
    platform::SpritePtr FlagSprite() const;
    void FlagSprite(platform::SpritePtr sprite);
    float AdmValue() const { return admValue; }
    void AdmValue(float value);
    float AdmIncrementValue() const { return admIncrementValue; }
    void AdmIncrementValue(float value);
    float MoneyValue() const { return moneyValue; }
    void MoneyValue(float value);
    float MoneyIncrementValue() const { return moneyIncrementValue; }
    void MoneyIncrementValue(float value);
    float TotalHealtCareCapacity() const { return totalHealtCareCapacity; }
    void TotalHealtCareCapacity(float value);
    // The combined effect's capacity share of the base capacity.
    float HealtCareCapacityBonus() const;
    bool IsHealtCapacityOverflow() const;

    void OnPlayerInfoLoaded(bool isLoaded);
    void OnEconomyInfoChanged(const EconomicalInfo& info);
    void OnAdmInfoChanged(const AdmInfo& admInfo);

    void ShowWorldStatPanel();
    void ShowDecisionPanel();
    void ShowEconomicalPanel();
    void ShowPanelAnimated();
    void HidePanelAnimated();
    void GoToday();
    void GoNextDay();
    void GoPreviousDay() { GoPreviousDay(1); }
    void GoPreviousDay(int32_t dayCount);
    void ReturnMainMenu();

    // The texts of the screen, for the figures given.
    static std::string CountWithIncrementText(float count, float increment);
    static std::string CriticalText(float count, float increment);
    static std::string DateText(const CountryCaseInfo& info);
    static std::string AdmText(float value, float increment);
    static std::string MoneyText(float value, float increment);
    // The decision panel's count of decisions that can be switched on and never were (0 without it).
    static int32_t DecisionNotificationCount();

private:
    void RefreshAdmText();
    void RefreshMoneyText();
    void RefreshGauge();
    void SubscribeSources();
    void Unsubscribe();

    PlayerInfoLoadedListener playerInfoListener{[this](bool isLoaded) { OnPlayerInfoLoaded(isLoaded); }};
    bool economySubscribed = false;
    bool admSubscribed = false;
    // Each removes one subscription.
    std::vector<std::function<void()>> wires;
    std::vector<std::function<void()>> buttonWires;
};

} // namespace game
