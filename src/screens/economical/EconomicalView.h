// EconomicalView: the economical panel's texts, research slider, badge and five action buttons,
// drawn from the controller's records and settings.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/economical/EconomicalPanelController.h"
#include "ui/KButton.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace game
{

class EconomicalView : public IEconomicalView
{
public:
    // Every reference is optional; a missing element is left out.
    platform::Ref<platform::Text> totalMoneyText;
    platform::Ref<platform::Text> incomeText;
    platform::Ref<platform::Text> expenseText;
    platform::Ref<platform::Text> balanceText;
    platform::Ref<platform::Text> healthCareCapacityText;
    platform::Ref<KelmGames::UI::KButton> healthCareCapacityUpgradeButton;
    platform::Ref<platform::Text> recoveryLevelText;
    platform::Ref<KelmGames::UI::KButton> recoveryLevelUpgradeButton;
    platform::Ref<platform::Slider> vaccineSlider;
    platform::Ref<platform::Text> vaccineSliderText;
    platform::Ref<KelmGames::UI::KButton> vaccineUpgradeButton;
    platform::Ref<platform::Text> vaccineButtonText;
    platform::ObjectRef vaccineNotification;
    platform::Ref<KelmGames::UI::KButton> admToMoneyButton;
    platform::Ref<KelmGames::UI::KButton> moneyToAdmButton;

    // Seconds the research slider takes to reach a new value.
    float sliderAnimationDuration = 0.5f;
    // The player's capacity limit; none: the selected country's, through the player info system.
    std::function<std::optional<float>()> healthCareCapacityLimit;

    ~EconomicalView() override;

    // The figures of the record; the slider moves to the research in an animation while it is shown.
    void Update(const EconomicalInfo& economicalInfo) override;
    // The cost and exchange labels of the buttons.
    void Update(const CountrySettings& countrySettings) override;
    // Which actions may be taken.
    void Update(const EconomicalButtonStates& states) override;
    // The research badge, the research cost and, before the research day, the days left with the
    // research button locked.
    void Update(int32_t currentDay, int32_t minVaccineResearchDay, int32_t notificationDay,
                float currentMoney, float vaccineResearchCostPerLevel) override;

    // "1,234<money icon>"-style texts.
    static std::string MoneyText(float value);
    static std::string SignedMoneyText(float value);

private:
    void MoveSlider(float value);
    // The capacity and recovery buttons read their cost, or "maximum reached" at the limit.
    void LabelUpgrades();
    std::optional<float> CapacityLimit() const;
    // Capacity, recovery level and research, each with what one more purchase makes of it.
    void ShowFigures();
    // The selected country (its upgrade amount), through the player info system.
    static const Country* PlayerCountry();

    std::optional<CountrySettings> settings;
    std::optional<EconomicalInfo> lastInfo;

    platform::Tween sliderTween;
};

// Owns a view and attaches it to the controller while enabled, so the controller never points at a
// destroyed view; on attaching it draws the settings and the latest record when they are in.
class EconomicalViewBinder : public platform::Component
{
public:
    EconomicalView view;
    platform::Ref<EconomicalPanelController> controller;

    void OnEnable() override;
    void OnDisable() override;
};

// Binds the view's buttons to the controller's actions (research, capacity, recovery and the two
// exchanges); the actions look the controller up through its reference when pressed.
void BindEconomicalActions(EconomicalView& view, EconomicalPanelController& controller);

} // namespace game
