/*
 * Presents one decision of a game event as a button and records it when pressed. Model stores the
 * decision, writes its title, effect and cost, and works out whether it can be chosen; while
 * enabled, signals for ad availability and money keep that state current. A press goes to Record
 * at once, or for an ad answer through a rewarded video first. Record stores the answer with the
 * player info system and then runs endAction. The isClicked and answered flags keep one decision
 * from being recorded twice.
 */
#include "screens/event/GameEventDecisionButton.h"
#include "platform/core/NumberFormat.h"

#include "ads/AdManager.h"
#include "audio/AudioManager.h"
#include "flow/GameEventRules.h"
#include "l10n/KText.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Numeric.h"
#include "platform/core/Utilities.h"
#include "screens/economical/EconomicalPanelController.h"
#include "sim/StaticStrings.h"
#include "state/PlayerInfoSystem.h"
#include "ui/KButton.h"

namespace game
{
namespace
{
using Cost = GE_DecisionCostType;
using Effect = GE_DecisionEffectType;

// The worded names begin with a space to part them from the number; the icons follow it directly.
// NONE gives an empty text.
std::string_view EffectName(Effect effect)
{
    switch (effect)
    {
    case Effect::CASE_INCREMENT:
    case Effect::CASE_INCREMENT_PERCENTAGE:
        return " ${General_Case}";
    case Effect::HEALTHCARE_CAPACITY_INCREMENT:
    case Effect::HEALTHCARE_CAPACITY_PERCENTAGE:
        return " ${General_Health_Care_Capacity}";
    case Effect::HEALTCARE_RECOVERY_LEVEL:
        return " ${General_Health_Care_Recovery_Level}";
    case Effect::VACCINE_RESEARCH_PERCENTAGE:
        return " ${General_Vaccine_Research}";
    case Effect::ADM:
        return StaticStrings::ADM_ICON;
    case Effect::MONEY:
        return StaticStrings::MONEY_ICON;
    case Effect::NONE:
        break;
    }
    return {};
}

std::string_view CostIcon(Cost cost)
{
    switch (cost)
    {
    case Cost::AD:
        return StaticStrings::AD_ICON;
    case Cost::ADM:
        return StaticStrings::ADM_ICON;
    case Cost::MONEY:
        return StaticStrings::MONEY_ICON;
    case Cost::NONE:
        break;
    }
    return {};
}

// The money the player has now: the economical panel's record, else the player record's.
std::optional<float> CurrentMoney()
{
    // When the panel controller exists its record is used, the same one whose change signal this
    // button follows; the player record serves when there is no controller. With neither, the
    // amount stays unknown.
    if (auto* economy = EconomicalPanelController::Instance())
        return economy->economicalInfo.totalMoney;
    if (auto* system = PlayerInfoSystem::Instance(); system && system->IsLoaded())
        return system->LastEconomicalInfo().totalMoney;
    return std::nullopt;
}
} // namespace

// Builds amount, name, then duration. An effectCount of 50 on MONEY lasting 3 days reads as +50,
// the money icon and (3 ${Days}). No effect gives an empty text, which makes SetLine hide the
// line.
std::string GameEventDecisionButton::EffectText(const GE_Decision& decision)
{
    if (decision.IsEffectNone())
        return {};
    std::string text;
    if (decision.IsEffectPercentage())
        text = platform::PercentToken(platform::RoundedPercent(decision.effectPercentage), true);
    else
        text = platform::SignedNumberToken(platform::FloatToInt32(decision.effectCount));
    text += EffectName(decision.effect);
    if (decision.isEffectBuff)
    {
        // Non-breaking spaces keep the duration on the same line as the amount. One day takes the
        // singular key, two or more the plural.
        text += "\u00A0(" + platform::NumberToken(decision.buffDayCount);
        text += decision.buffDayCount > 1 ? "\u00A0${Days})" : "\u00A0${Day})";
    }
    return text;
}

std::string GameEventDecisionButton::CostText(const GE_Decision& decision)
{
    if (decision.IsCostNone())
        return {};
    std::string text;
    // The cost is shown as a loss: a costAmount of 200 reads as -200. Widening to 64 bits before
    // the negation keeps the lowest int32 value from overflowing. A cost without an amount shows
    // its icon alone.
    if (!decision.IsCostAmountless())
        text = platform::NumberToken(-static_cast<int64_t>(platform::FloatToInt32(decision.costAmount)));
    text += CostIcon(decision.cost);
    return text;
}

// The cost type alone picks the sound; the effect plays no part. Model keeps the name and Record
// plays it. The last return covers a value outside the enum.
std::string GameEventDecisionButton::SoundFor(GE_DecisionCostType costType)
{
    switch (costType)
    {
    case Cost::NONE:
        return "UpdatePositiveRefusal";
    case Cost::AD:
        return "UpdatePositiveApproval";
    case Cost::ADM:
        return "UpdateNegativeApproval";
    case Cost::MONEY:
        return "UpdateNegativeRefusal";
    }
    return "ButtonClick";
}

bool GameEventDecisionButton::IsEnabled(const GE_Decision& decision, bool rewardedReady,
                                        std::optional<float> money)
{
    // The rules decide, so the button's state follows the same answer as other callers of
    // CanAnswer. Note that money and ad readiness change places between the two signatures.
    return GameEventRules::CanAnswer(decision, money, rewardedReady);
}

void GameEventDecisionButton::Awake()
{
    // A button set beforehand is kept; otherwise the one on the same object is taken.
    if (!button)
        button = gameObject()->GetComponent<KelmGames::UI::KButton>();
}

// Each stored source marks a live subscription, so enabling again does not add a second listener.
// A manager that is absent now is skipped and looked up again at the next enable.
void GameEventDecisionButton::OnEnable()
{
    if (auto* b = button.get(); b && !clickSource)
    {
        clickSource = b;
        clickListener = b->OnClickEvent.Add([this] { OnClick(); });
    }
    if (auto* ads = AdManager::Instance(); ads && !adSource)
    {
        adSource = ads;
        adListener =
            ads->OnRewardedVideoAvailabilityChanged.Add([this](bool ready) { OnRewardedVideoLoaded(ready); });
    }
    // A money answer follows the purse while the panel is open (an exchange or a tool may change it).
    if (auto* economy = EconomicalPanelController::Instance(); economy && !economySource)
    {
        economySource = economy;
        economyListener = economy->OnEconomyInfoChanged.Add([this](const EconomicalInfo& info)
                                                            { OnEconomyInfoChanged(info); });
    }
}

// Listeners are removed from the stored sources, not from the current instances, because the ids
// belong to the objects that issued them. Clearing the sources lets OnEnable subscribe anew.
void GameEventDecisionButton::OnDisable()
{
    if (auto* b = clickSource.get())
        b->OnClickEvent.Remove(clickListener);
    if (auto* ads = adSource.get())
        ads->OnRewardedVideoAvailabilityChanged.Remove(adListener);
    if (auto* economy = economySource.get())
        economy->OnEconomyInfoChanged.Remove(economyListener);
    clickSource = {};
    adSource = {};
    economySource = {};
}

// An empty text hides the line and leaves its old content in place. With hideParent the parent
// follows the line, so a frame around it does not stay behind empty.
void GameEventDecisionButton::SetLine(KText* line, const std::string& text, bool hideParent)
{
    if (!line)
        return;
    platform::GameObject* object = line->gameObject();
    bool visible = !text.empty();
    if (visible)
        line->SetTextWithKey(text);
    object->SetActive(visible);
    if (hideParent && object->parent())
        object->parent()->SetActive(visible);
}

// The copy in model comes first, since the texts, the sound, RefreshEnabled and the later signals
// all read it.
void GameEventDecisionButton::Model(const GE_Decision& decision)
{
    model = decision;
    if (auto* t = title.get())
        t->SetTextWithKey(model.title);
    SetLine(effect.get(), EffectText(model), true);
    // The cost line's parent holds it; the line itself stays as configured.
    if (auto* c = cost.get())
    {
        std::string text = CostText(model);
        if (!text.empty())
            c->SetTextWithKey(text);
        if (auto* holder = c->gameObject()->parent())
            holder->SetActive(!text.empty());
    }
    sound = SoundFor(model.cost);
    RefreshEnabled();
}

// Ad readiness is looked up for ad answers and money for money answers; the rest pass false and no
// amount. Without an ad manager an ad answer counts as not ready.
void GameEventDecisionButton::RefreshEnabled()
{
    bool ready = false;
    if (model.cost == Cost::AD)
        if (auto* ads = AdManager::Instance())
            ready = ads->IsRewardedReady();
    SetEnabledState(IsEnabled(model, ready, model.cost == Cost::MONEY ? CurrentMoney() : std::nullopt));
}

void GameEventDecisionButton::SetEnabledState(bool value)
{
    if (auto* b = button.get())
        if (auto* platformButton = b->Button())
            platformButton->interactable = value;
}

bool GameEventDecisionButton::IsInteractable() const
{
    auto* b = button.get();
    auto* platformButton = b ? b->Button() : nullptr;
    return platformButton && platformButton->IsInteractable();
}

void GameEventDecisionButton::OnRewardedVideoLoaded(bool ready)
{
    // Other costs ignore the ad signal; otherwise a video becoming ready would enable a money
    // answer the player cannot pay.
    if (model.cost == Cost::AD)
        SetEnabledState(ready);
}

void GameEventDecisionButton::OnEconomyInfoChanged(const EconomicalInfo& info)
{
    if (model.cost == Cost::MONEY)
        SetEnabledState(IsEnabled(model, false, info.totalMoney));
}

void GameEventDecisionButton::OnClick()
{
    if (isClicked || (answered && *answered))
        return;
    // Set before the answer is handled, so further presses are ignored while a video is showing.
    isClicked = true;
    if (model.cost != Cost::AD)
    {
        Record();
        return;
    }
    auto* ads = AdManager::Instance();
    if (!ads)
    {
        // No video can be shown, so the press is released and the button can be tried again.
        isClicked = false;
        return;
    }
    // The video may outlast this button, so the callbacks hold a reference and do nothing once it
    // is gone. The first records the answer; the second releases the press without recording.
    platform::Ref<GameEventDecisionButton> self(this);
    ads->ShowRewardedVideo(
        [self]
        {
            if (auto* b = self.get())
                b->Record();
        },
        [self]
        {
            if (auto* b = self.get())
                b->isClicked = false;
        });
}

void GameEventDecisionButton::Record()
{
    // Checked again although OnClick did so, because on the ad path time passes between the press
    // and this call. The flag is set before the record is sent, so a second call stops here.
    if (answered)
    {
        if (*answered)
            return;
        *answered = true;
    }
    if (auto* audio = AudioManager::Instance())
        audio->PlaySFXAudio2D(sound);
    auto* system = PlayerInfoSystem::Instance();
    if (system && system->IsLoaded())
    {
        GE_Record record;
        record.geId = evId;
        record.selectedDecision = model;
        record.date = system->Date();
        // The continuation can run after this button is gone, so it captures a copy of the id and
        // not the button.
        std::string id = evId;
        system->AddEventRecord(record).Then(
            [id](const platform::Task<>& task)
            {
                if (task.IsFailed())
                    platform::Log::Error("The answer to event {} was not recorded: {}", id, task.Error());
            });
    }
    else
        platform::Log::Error("The answer to event {} was not recorded: no game is loaded", evId);
    // Runs without waiting for the record's task, and also when no game is loaded; a failure shows
    // up in the log alone.
    if (endAction)
        endAction();
}

} // namespace game
