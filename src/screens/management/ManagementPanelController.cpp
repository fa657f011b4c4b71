/*
 * Feeds the main screen from the simulation and passes its buttons on to other panels, the day
 * stepping and the main menu. Figures arrive by three routes: the loaded listener leads to
 * CaseInfo, the economy signal to OnEconomyInfoChanged, and the decision signal to
 * OnAdmInfoChanged, which also runs the economy route again when a loaded record exists. Setters
 * store their value first and then redraw from the stored fields, so a text or the gauge can
 * combine values that came at different times. Subscriptions are made in OnEnable, tried again in
 * Start and undone in OnDisable.
 */
#include "screens/management/ManagementPanelController.h"
#include "platform/core/NumberFormat.h"

#include "audio/AudioManager.h"
#include "map/FlagManager.h"
#include "map/WorldMapColorManager.h"
#include "platform/Log.h"
#include "platform/Numeric.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/core/Utilities.h"
#include "screens/decision/DecisionPanelController.h"
#include "screens/economical/EconomicalPanelController.h"
#include "screens/management/AlarmMoney.h"
#include "screens/management/HealthCapacityBar.h"
#include "screens/management/QuarentineLevel.h"
#include "screens/management/VaccineResearchBar.h"
#include "screens/management/WorldButton.h"
#include "sim/EconomyRules.h"
#include "state/PlayerInfoSystem.h"
#include "state/world/WorldStatPanelController.h"
#include "ui/Panel.h"

#include <algorithm>
#include <cmath>

namespace game
{
using namespace platform;

namespace
{
// An unset text is skipped, so the screen works with only some of its texts assigned.
void SetText(const Ref<KText>& text, const std::string& content)
{
    if (auto* t = text.get())
        t->SetTextWithKey(content);
}

void Play(const std::string& sound)
{
    // An empty name means no sound; the name is checked before the audio manager is looked up.
    if (sound.empty())
        return;
    if (auto* audio = AudioManager::Instance())
        audio->PlaySFXAudio2D(sound);
}
} // namespace

std::string ManagementPanelController::CountWithIncrementText(float count, float increment)
{
    std::string text = platform::NumberToken(FloatToInt32(count));
    const int32_t step = FloatToInt32(increment);
    // The test is on the converted whole number, so an increment that converts to 0 adds no second
    // line instead of showing a zero change.
    if (step != 0)
        text += "\n(" + platform::SignedNumberToken(step) + ")";
    return text;
}

// The colours are reversed against the usual sense because more critical cases are bad: an
// increment of 5 gives a red second line, -5 a green one, and 0 none.
std::string ManagementPanelController::CriticalText(float count, float increment)
{
    std::string text = platform::NumberToken(FloatToInt32(count));
    const int32_t step = FloatToInt32(increment);
    if (step > 0)
        text += "\n<color=\"red\">(" + platform::SignedNumberToken(step) + ")</color>";
    else if (step < 0)
        text += "\n<color=\"green\">(" + platform::SignedNumberToken(step) + ")</color>";
    return text;
}

std::string ManagementPanelController::DateText(const CountryCaseInfo& info)
{
    // A record without a date leaves the first line empty but still shows the day. Days are stored
    // from 0 and shown from 1, so day 0 reads as 1.
    const std::string date = info.date ? info.date->ToString() : std::string();
    // The day is widened before the increment, so the last day number cannot overflow.
    return date + "\n(${Day} " + platform::NumberToken(static_cast<int64_t>(info.day) + 1) + ")";
}

std::string ManagementPanelController::AdmText(float value, float increment)
{
    std::string text = platform::NumberToken(FloatToInt32(value));
    const int32_t step = FloatToInt32(increment);
    // A no-break space: the increment never goes to a line of its own.
    if (step != 0)
        text += "\u00A0(" + platform::SignedNumberToken(step) + ")";
    return text;
}

// Only a loss is coloured: an increment of -20 is wrapped in red, while 20 keeps the text's own
// colour. As in AdmText, no-break spaces hold the amount and its change on one line.
std::string ManagementPanelController::MoneyText(float value, float increment)
{
    std::string text = platform::NumberToken(FloatToInt32(value));
    const int32_t step = FloatToInt32(increment);
    if (step > 0)
        text += "\u00A0(" + platform::SignedNumberToken(step) + ")";
    else if (step < 0)
        text += "\u00A0<color=\"red\">(" + platform::SignedNumberToken(step) + ")</color>";
    return text;
}

int32_t ManagementPanelController::DecisionNotificationCount()
{
    auto* rules = DecisionRules::Instance();
    return rules ? rules->NotificationCount() : 0;
}

void ManagementPanelController::Awake()
{
    if (!panel)
        panel = Ref<KelmGames::UI::Panel>(gameObject()->GetComponent<KelmGames::UI::Panel>());
}

void ManagementPanelController::OnEnable()
{
    SubscribeSources();
    // Connects a button to a method of this screen and stores the matching removal in buttonWires.
    // The removal holds a Ref and checks it, because the button may be gone by the time
    // Unsubscribe runs.
    auto wire = [this](KelmGames::UI::KButton* button, void (ManagementPanelController::*action)())
    {
        if (!button)
            return;
        Ref<KelmGames::UI::KButton> ref(button);
        const ListenerId id = button->OnClickEvent.Add([this, action] { (this->*action)(); });
        buttonWires.push_back(
            [ref, id]
            {
                if (auto* b = ref.get())
                    b->OnClickEvent.Remove(id);
            });
    };
    // The world button is a component that wraps its KButton, so the component itself must be
    // checked before its button is read.
    if (auto* world = worldButton.get())
        wire(world->button.get(), &ManagementPanelController::ShowWorldStatPanel);
    wire(decisionButton.get(), &ManagementPanelController::ShowDecisionPanel);
    wire(economicalButton.get(), &ManagementPanelController::ShowEconomicalPanel);
}

void ManagementPanelController::Start()
{
    SubscribeSources();
}

// May be called repeatedly: each flag is set only once its panel was found, so a missing panel is
// tried again on the next call and a connected one is not subscribed twice.
void ManagementPanelController::SubscribeSources()
{
    playerInfoListener.Listen();
    if (!economySubscribed)
        if (auto* economy = EconomicalPanelController::Instance())
        {
            economySubscribed = true;
            Ref<EconomicalPanelController> ref(economy);
            const ListenerId id = economy->OnEconomyInfoChangedLateUpdated.Add(
                [this](const EconomicalInfo& info) { OnEconomyInfoChanged(info); });
            // The id removes just this screen's handler and leaves the panel's other listeners
            // alone.
            wires.push_back(
                [ref, id]
                {
                    if (auto* e = ref.get())
                        e->OnEconomyInfoChangedLateUpdated.Remove(id);
                });
        }
    if (!admSubscribed)
        if (auto* decisions = DecisionPanelController::Instance())
        {
            admSubscribed = true;
            Ref<DecisionPanelController> ref(decisions);
            const ListenerId id = decisions->OnAdmInfoChangedLateUpdate.Add([this](const AdmInfo& info)
                                                                            { OnAdmInfoChanged(info); });
            wires.push_back(
                [ref, id]
                {
                    if (auto* d = ref.get())
                        d->OnAdmInfoChangedLateUpdate.Remove(id);
                });
        }
}

void ManagementPanelController::OnDisable()
{
    Unsubscribe();
}

// Undoes everything OnEnable and Start connected. The removals must run before their lists are
// cleared, since the lists hold the only copies of the ids. Resetting both flags lets the next
// OnEnable subscribe again; otherwise the screen would get no economy or decision updates after
// being hidden once.
void ManagementPanelController::Unsubscribe()
{
    playerInfoListener.Stop();
    for (auto& remove : wires)
        remove();
    wires.clear();
    for (auto& remove : buttonWires)
        remove();
    buttonWires.clear();
    economySubscribed = false;
    admSubscribed = false;
}

void ManagementPanelController::OnPlayerInfoLoaded(bool isLoaded)
{
    // An unload changes nothing here, so the last figures stay on the screen.
    if (!isLoaded)
        return;
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !system->IsLoaded())
        return;
    // The country's own flag file comes first; FlagManager is asked only when no country is
    // selected or its record names no file.
    SpritePtr flag;
    if (const Country* country = system->SelectedCountry(); country && !country->info.flag.empty())
        flag = SpriteLibrary::FromFile(Resources::AssetRoot() / country->info.flag);
    else if (auto* flags = FlagManager::Instance())
        flag = flags->GetCountryFlag(system->SelectedCountryId());
    // A flag that could not be found leaves the shown one in place, and an unchanged flag is not
    // set again.
    if (flag && FlagSprite() != flag)
        FlagSprite(flag);
    CaseInfo(system->SelectedCountryLastCaseInfo());
}

void ManagementPanelController::CaseInfo(const CountryCaseInfo& info)
{
    // Stored before anything is drawn, because RefreshGauge reads the critical count from caseInfo
    // and not from the argument.
    caseInfo = info;
    SetText(totalCaseText, CountWithIncrementText(info.totalCaseCount, info.totalCaseIncrement));
    SetText(deathText, CountWithIncrementText(info.deathCount, info.deathIncrement));
    SetText(recoveryText, CountWithIncrementText(info.recoveryCount, info.recoveryIncrement));
    SetText(criticalCaseText, CriticalText(info.criticalCaseCount, info.criticalCaseIncrement));
    SetText(dateText, DateText(info));
    RefreshGauge();
    if (auto* map = countryMap.get())
    {
        auto* colors = WorldMapColorManager::Instance();
        // Whole cases as a 64-bit count; NaN counts as none.
        const float cases = info.totalCaseCount;
        // Converting a float outside the 64-bit range is undefined in C++. The limit of 9.2e18
        // lies just below the largest int64_t, about 9.223e18. NaN needs its own test because
        // clamp would let it through.
        const int64_t count = cases != cases ? 0 : static_cast<int64_t>(std::clamp(cases, -9.2e18f, 9.2e18f));
        map->color = colors ? colors->GetColor(count) : Color::Black();
    }
    // Raised last, so that listeners who read the record back find it stored and the gauge already
    // refreshed.
    OnHealthCapacityUpdated.Raise();
}

SpritePtr ManagementPanelController::FlagSprite() const
{
    auto* world = worldButton.get();
    return world ? world->FlagSprite() : nullptr;
}

void ManagementPanelController::FlagSprite(SpritePtr sprite)
{
    if (auto* world = worldButton.get())
        world->FlagSprite(std::move(sprite));
}

// The text shows the value and its increment together, so changing either one rebuilds the whole
// text from both fields.
void ManagementPanelController::AdmValue(float value)
{
    admValue = value;
    RefreshAdmText();
}

void ManagementPanelController::AdmIncrementValue(float value)
{
    admIncrementValue = value;
    RefreshAdmText();
}

void ManagementPanelController::MoneyValue(float value)
{
    moneyValue = value;
    RefreshMoneyText();
}

void ManagementPanelController::MoneyIncrementValue(float value)
{
    moneyIncrementValue = value;
    RefreshMoneyText();
}

void ManagementPanelController::RefreshAdmText()
{
    SetText(admText, AdmText(admValue, admIncrementValue));
}

// The alarm gets the unconverted floats, not the whole numbers shown in the text, and is updated
// on every refresh even when the text stays the same.
void ManagementPanelController::RefreshMoneyText()
{
    SetText(moneyText, MoneyText(moneyValue, moneyIncrementValue));
    if (auto* alarm = alarmMoney.get())
        alarm->UpdateMoneyTextAnimation(moneyValue, moneyIncrementValue);
}

// Listeners are told on every call, even when the capacity is the same as before.
void ManagementPanelController::TotalHealtCareCapacity(float value)
{
    totalHealtCareCapacity = value;
    RefreshGauge();
    OnHealthCapacityUpdated.Raise();
}

// Base capacity and bonus go to the bar as separate numbers. The bonus is worked out anew each
// time, so the gauge must be refreshed after the combined effect changes.
void ManagementPanelController::RefreshGauge()
{
    if (auto* bar = healthCapacityBar.get())
        bar->SetValue(FloatToInt32(caseInfo.criticalCaseCount), FloatToInt32(totalHealtCareCapacity),
                      FloatToInt32(HealtCareCapacityBonus()));
}

// With an effect of 0.2 and a base of 75000 the bonus is 15000. Nothing is cached; each call reads
// the present combined effect.
float ManagementPanelController::HealtCareCapacityBonus() const
{
    return CurrentCombinedEffect().healthCapacityEffect * totalHealtCareCapacity;
}

// Compares the critical cases with base plus bonus. Exactly full is not an overflow: with 75000 +
// 15000 places, 90000 cases give false and 90001 give true.
bool ManagementPanelController::IsHealtCapacityOverflow() const
{
    return caseInfo.criticalCaseCount / (totalHealtCareCapacity + HealtCareCapacityBonus()) > 1.0f;
}

void ManagementPanelController::OnEconomyInfoChanged(const EconomicalInfo& info)
{
    // Each setter redraws the money text, so the first redraw pairs the new total with the old
    // increment and the second one completes the pair.
    MoneyValue(info.totalMoney);
    MoneyIncrementValue(CountryExtensions::GetBalance(info));
    TotalHealtCareCapacity(info.totalHealthCareCapacity);
    if (auto* bar = vaccineResearchBar.get())
    {
        bar->Value(info.vaccineResearch);
        if (GameObject* badge = bar->notification.get())
        {
            // Without the economy panel the badge is hidden, since only that panel can tell
            // whether there is something to notify.
            auto* economy = EconomicalPanelController::Instance();
            badge->SetActive(economy && economy->IsVaccineResearchNotification());
        }
    }
}

void ManagementPanelController::OnAdmInfoChanged(const AdmInfo& info)
{
    AdmValue(info.admValue);
    AdmIncrementValue(info.admIncrementValue);
    if (auto* quarantine = quarentineLevel.get())
    {
        // The sign is turned because the indicator counts upwards: a pmEffect of -0.4 is passed on
        // as 0.4.
        quarantine->Value(-CurrentCombinedEffect().pmEffect);
        quarantine->NotificationCount(DecisionNotificationCount());
    }
    if (auto* world = worldButton.get())
    {
        // The world button gets elapsed days as a share of spreadDay. 100 is the fallback when
        // there is no world table or no active settings, so day 25 then gives 0.25.
        float spreadDay = 100.0f;
        if (auto* table = WorldStatPanelController::Instance())
            if (const auto& active = table->pandemiSettings.activeCountrySettings)
                spreadDay = active->spreadDay;
        world->Value(static_cast<float>(info.days) / spreadDay);
    }
    // The capacity bonus depends on the combined effect, which may differ after a decision.
    // Running the economy route again redraws the gauge without waiting for the next economy
    // signal. IsLoaded is checked first because the last record is read directly.
    if (auto* system = PlayerInfoSystem::Instance(); system && system->IsLoaded())
        OnEconomyInfoChanged(system->LastEconomicalInfo());
}

void ManagementPanelController::ShowWorldStatPanel()
{
    if (auto* world = WorldStatPanelController::Instance())
        world->ShowPanelAnimated();
}

void ManagementPanelController::ShowDecisionPanel()
{
    if (auto* decisions = DecisionPanelController::Instance())
        decisions->ShowPanelAnimated();
}

void ManagementPanelController::ShowEconomicalPanel()
{
    if (auto* economy = EconomicalPanelController::Instance())
        economy->ShowPanelAnimated();
}

void ManagementPanelController::ShowPanelAnimated()
{
    if (auto* p = panel.get())
        p->ShowPanelAnimated();
}

void ManagementPanelController::HidePanelAnimated()
{
    if (auto* p = panel.get())
        p->HidePanelAnimated();
}

// Unlike the steps to the next or previous day, this plays no sound.
void ManagementPanelController::GoToday()
{
    if (auto* system = PlayerInfoSystem::Instance())
        system->GoToday();
}

void ManagementPanelController::GoNextDay()
{
    if (auto* system = PlayerInfoSystem::Instance())
        system->GoNextDay();
    Play(nextDaySound);
}

// The sound plays once per call, however many days are stepped back.
void ManagementPanelController::GoPreviousDay(int32_t dayCount)
{
    if (auto* system = PlayerInfoSystem::Instance())
        system->GoPreviousDay(dayCount);
    Play(previousDaySound);
}

void ManagementPanelController::ReturnMainMenu()
{
    SceneManager::LoadScene(mainMenuSceneName);
}

} // namespace game
