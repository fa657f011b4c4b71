/*
 * Draws the economical panel from what is pushed into four Update overloads: the record, the
 * settings, the button states and the research days. The record and the settings are kept, because
 * the figures and the two upgrade labels need both and either may come first; each arrival redraws
 * what depends on the pair. The binder puts the view on the controller while it is enabled and
 * then asks for a redraw. Presses go the other way, through BindEconomicalActions to the
 * controller's tasks.
 */
#include "screens/economical/EconomicalView.h"
#include "platform/core/NumberFormat.h"

#include "l10n/KText.h"
#include "platform/Numeric.h"
#include "platform/core/Utilities.h"
#include "screens/explain/OutcomeTexts.h"
#include "sim/EconomyRules.h"
#include "sim/StaticStrings.h"
#include "state/PlayerInfoSystem.h"

#include <fmt/format.h>

namespace game
{

namespace
{
// The amount is turned into an int32 before it is formatted, so no fraction reaches the screen.
std::string Comma(float value)
{
    return platform::NumberToken(platform::FloatToInt32(value));
}

// A localized text renders its ${key} tokens; a plain one shows the text as it is.
void Show(platform::Text* text, const std::string& content, std::optional<TextParams> params = std::nullopt)
{
    if (!text)
        return;
    // The parameters go to a KText alone; a plain text gets the content without them, so a
    // template that needs values must sit on a KText.
    if (auto* k = dynamic_cast<KText*>(text))
        k->SetTextWithKey(content, std::move(params));
    else
        text->SetTemplate(content);
}

// Setting ComponentText is followed by SetGraphic so that the button redraws with the new label.
// LabelUpgrades later compares against this stored text.
void Label(KelmGames::UI::KButton* button, const std::string& label)
{
    if (!button)
        return;
    button->ComponentText = label;
    button->SetGraphic();
}

void SetInteractable(KelmGames::UI::KButton* button, bool interactable)
{
    if (!button)
        return;
    // A button without a platform button inside keeps its state but is still redrawn.
    if (auto* b = button->Button())
        b->interactable = interactable;
    button->SetGraphic();
}
} // namespace

EconomicalView::~EconomicalView()
{
    sliderTween.Kill();
}

std::string EconomicalView::MoneyText(float value)
{
    return Comma(value) + std::string(StaticStrings::MONEY_ICON);
}

std::string EconomicalView::SignedMoneyText(float value)
{
    return platform::SignedNumberToken(platform::FloatToInt32(value)) +
           std::string(StaticStrings::MONEY_ICON);
}

// The record is stored before ShowFigures and LabelUpgrades run, since both read lastInfo and not
// the argument. Called earlier, they would draw the previous record, or nothing on the first one.
void EconomicalView::Update(const EconomicalInfo& e)
{
    Show(totalMoneyText.get(), MoneyText(e.totalMoney));
    Show(incomeText.get(), MoneyText(CountryExtensions::GetTrueIncome(e)));
    // The minus is put on as text, so the expense is expected as a positive amount; the balance
    // below gets its sign from the number itself.
    Show(expenseText.get(), platform::Utilities::Prefixed("-", MoneyText(e.expence)));
    Show(balanceText.get(), SignedMoneyText(CountryExtensions::GetBalance(e)));
    MoveSlider(e.vaccineResearch);
    lastInfo = e;
    ShowFigures();
    LabelUpgrades();
}

// Null until the player info system exists and has loaded. Callers must check the result each time
// and not keep it.
const Country* EconomicalView::PlayerCountry()
{
    auto* system = PlayerInfoSystem::Instance();
    return system && system->IsLoaded() ? system->SelectedCountry() : nullptr;
}

// Needs a record. Previews need the settings, the country and the limit together; while one is
// missing the plain figures are drawn, and a later Update replaces them.
void EconomicalView::ShowFigures()
{
    if (!lastInfo)
        return;
    const EconomicalInfo& e = *lastInfo;
    // With the settings and the country in, each figure shows what one more purchase makes of it.
    const Country* country = PlayerCountry();
    std::optional<float> limit = CapacityLimit();
    // The limit is checked apart from the country because healthCareCapacityLimit can supply one
    // while no country is selected.
    if (settings && country && limit)
    {
        EconomyPreviews p = OutcomeTexts::Previews(e, *settings, *country, *limit);
        Show(healthCareCapacityText.get(), OutcomeTexts::CountPreviewText(p.capacity));
        Show(recoveryLevelText.get(), OutcomeTexts::CountPreviewText(p.recovery));
        Show(vaccineSliderText.get(), OutcomeTexts::PercentPreviewText(p.research));
        return;
    }
    Show(healthCareCapacityText.get(), Comma(e.totalHealthCareCapacity));
    Show(recoveryLevelText.get(), Comma(e.upgratedRecoveryLevel));
    Show(vaccineSliderText.get(), platform::PercentToken(platform::RoundedPercent(e.vaccineResearch)));
}

// A set healthCareCapacityLimit has the last word: when it returns nothing, the country is not
// asked instead.
std::optional<float> EconomicalView::CapacityLimit() const
{
    if (healthCareCapacityLimit)
        return healthCareCapacityLimit();
    const Country* country = PlayerCountry();
    if (!country)
        return std::nullopt;
    return country->pandemiInfo.healthCareCapacityLimit;
}

// Without settings there is no price to show, so nothing changes. Without a record or a known
// limit an upgrade counts as not full and shows its cost.
void EconomicalView::LabelUpgrades()
{
    if (!settings)
        return;
    const std::string maxed = "${EconomicalPanel_MaxLevel}";
    std::optional<float> limit = CapacityLimit();
    bool capacityFull = lastInfo && limit && lastInfo->totalHealthCareCapacity >= *limit;
    // Reaching the count is enough: with recoveryLevelCount 10, level 9 still shows the cost and
    // level 10 shows the maximum text.
    bool recoveryFull =
        lastInfo && lastInfo->upgratedRecoveryLevel >= static_cast<float>(settings->recoveryLevelCount);
    std::string capacityLabel = capacityFull ? maxed : MoneyText(settings->healthCareCapacityUpgradeCost);
    std::string recoveryLabel = recoveryFull ? maxed : MoneyText(settings->recoveryUpgradeCostPerLevel);
    // Relabelled only on a change, so a steady record does not rebuild the texts.
    if (auto* b = healthCareCapacityUpgradeButton.get(); b && b->ComponentText != capacityLabel)
        Label(b, capacityLabel);
    if (auto* b = recoveryLevelUpgradeButton.get(); b && b->ComponentText != recoveryLabel)
        Label(b, recoveryLabel);
}

void EconomicalView::MoveSlider(float value)
{
    platform::Slider* slider = vaccineSlider.get();
    if (!slider)
        return;
    // The running slide is stopped first; otherwise the old and the new one would both write to
    // the slider in the same frames.
    sliderTween.Kill();
    // Hidden or not yet running: no one would see the movement.
    if (!slider->isActiveAndEnabled() || sliderAnimationDuration <= 0.0f)
    {
        slider->SetValue(value);
        return;
    }
    // The tween outlives this call, so it holds a reference it can test on each step instead of
    // the raw pointer.
    platform::Ref<platform::Slider> ref(slider);
    // The start is read from the slider itself, so a slide that begins with the slider at 0.3 and
    // a new value of 0.6 moves from 0.3 and does not jump back to zero.
    sliderTween = platform::Tween::To([ref] { return ref ? ref->value() : 0.0f; },
                                      [ref](float v)
                                      {
                                          if (auto* s = ref.get())
                                              s->SetValue(v);
                                      },
                                      value, sliderAnimationDuration)
                      .SetLink(slider);
}

// Settings are stored first because LabelUpgrades and ShowFigures read them. Both upgrade buttons
// get their cost, then LabelUpgrades puts the maximum text over it where the limit is reached, so
// it has to follow the two Label calls.
void EconomicalView::Update(const CountrySettings& s)
{
    settings = s;
    Label(healthCareCapacityUpgradeButton.get(), MoneyText(s.healthCareCapacityUpgradeCost));
    Label(recoveryLevelUpgradeButton.get(), MoneyText(s.recoveryUpgradeCostPerLevel));
    LabelUpgrades();
    ShowFigures();
    // The overload with the days writes this same text, so whichever of the two runs last decides
    // between the price and the days left.
    Show(vaccineButtonText.get(), MoneyText(s.vaccineResearchCostPerLevel));
    // Reads as given, arrow, received: firstValue 5 and secondValue 200 give 5 with the ADM icon,
    // the arrow, then 200 with the money icon. The other exchange swaps the icons.
    Label(admToMoneyButton.get(),
          Comma(s.admToMoneyExchange.firstValue) + std::string(StaticStrings::ADM_ICON) +
              std::string(StaticStrings::RIGHT_ARROW_ICON) + MoneyText(s.admToMoneyExchange.secondValue));
    Label(moneyToAdmButton.get(),
          MoneyText(s.moneyToAdmExchange.firstValue) + std::string(StaticStrings::RIGHT_ARROW_ICON) +
              Comma(s.moneyToAdmExchange.secondValue) + std::string(StaticStrings::ADM_ICON));
}

// This is where the view unlocks the research button; the overload with the days can lock it but
// does not unlock it. For the lock to hold before the research day, that overload has to run after
// this one.
void EconomicalView::Update(const EconomicalButtonStates& states)
{
    SetInteractable(admToMoneyButton.get(), states.admToMoney);
    SetInteractable(moneyToAdmButton.get(), states.moneyToAdm);
    SetInteractable(vaccineUpgradeButton.get(), states.vaccineResearch);
    SetInteractable(recoveryLevelUpgradeButton.get(), states.recoveryLevelUpgrade);
    SetInteractable(healthCareCapacityUpgradeButton.get(), states.healthCareCapacityUpgrade);
}

void EconomicalView::Update(int32_t currentDay, int32_t minVaccineResearchDay, int32_t notificationDay,
                            float currentMoney, float vaccineResearchCostPerLevel)
{
    // Both bounds are inclusive: with notificationDay 30 and a cost of 100, day 30 with 100 money
    // shows the badge, while day 29 or 99 money hides it.
    if (platform::GameObject* badge = vaccineNotification.get())
        badge->SetActive(currentDay >= notificationDay && currentMoney >= vaccineResearchCostPerLevel);
    KelmGames::UI::KButton* button = vaccineUpgradeButton.get();
    // Without a research button the text falls through to the price, even before the research day.
    if (currentDay < minVaccineResearchDay && button)
    {
        // Redrawn first, so that a label that is the button's own text keeps the days left.
        SetInteractable(button, false);
        int32_t daysLeft = minVaccineResearchDay - currentDay;
        // At least one day is left here. With minVaccineResearchDay 20, day 19 takes the singular
        // key and day 17 passes 3 as the day parameter.
        if (daysLeft == 1)
            Show(vaccineButtonText.get(), "${1DaysLeft}");
        else
            Show(vaccineButtonText.get(), "${DaysLeft}",
                 TextParams{{"day", platform::NumberToken(daysLeft)}});
        return;
    }
    Show(vaccineButtonText.get(), MoneyText(vaccineResearchCostPerLevel));
}

void EconomicalViewBinder::OnEnable()
{
    auto* c = controller.get();
    if (!c)
        return;
    c->view = &view;
    // Settings that loaded before this view was attached are drawn now, and the copy on the
    // controller records what the labels show.
    if (auto* rules = EconomicalRules::Instance(); rules && rules->countrySettings)
    {
        c->labelledSettings = rules->CurrentSettings();
        view.Update(*c->labelledSettings);
    }
    c->RedrawView();
}

void EconomicalViewBinder::OnDisable()
{
    // Cleared just when the controller still points at this view, so a view attached in the
    // meantime is not thrown off.
    if (auto* c = controller.get(); c && c->view == &view)
        c->view = nullptr;
}

void BindEconomicalActions(EconomicalView& view, EconomicalPanelController& controller)
{
    using Action = platform::Task<> (EconomicalPanelController::*)();
    platform::Ref<EconomicalPanelController> ref(&controller);
    auto bind = [&ref](KelmGames::UI::KButton* button, Action action)
    {
        if (!button)
            return;
        // The listener copies the reference and the action, because both locals are gone by the
        // time of a press. If the controller no longer exists, the press does nothing.
        button->OnClickEvent.AddBound(
            [ref, action]
            {
                if (auto* c = ref.get())
                    (c->*action)();
            });
    };
    bind(view.vaccineUpgradeButton.get(), &EconomicalPanelController::VaccineResearch);
    bind(view.healthCareCapacityUpgradeButton.get(), &EconomicalPanelController::HealthCareCapacityUpgrade);
    bind(view.recoveryLevelUpgradeButton.get(), &EconomicalPanelController::RecoveryLevelUpgrade);
    bind(view.admToMoneyButton.get(), &EconomicalPanelController::ExchangeAdmToMoney);
    bind(view.moneyToAdmButton.get(), &EconomicalPanelController::ExchangeMoneyToAdm);
}

} // namespace game
