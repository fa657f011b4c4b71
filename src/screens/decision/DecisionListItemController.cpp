/*
 * Runs one card of the decision list: it turns signals from the panel, the rules and the economy
 * into three flags, and taps into switch requests. Each flag is asked from the decision rules by
 * the card's index, and every change ends in IsInteractable, which applies all three to the
 * toggle, icon, lock and badge. A tap goes through ToogleOnClick, possibly a question to the
 * player, and RequestSwitch to the panel controller. The card does not change its own on flag
 * after a request; that comes back through SetIsOn when the states are loaded.
 */
#include "screens/decision/DecisionListItemController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "screens/decision/DecisionPanelController.h"
#include "screens/economical/EconomicalPanelController.h"
#include "state/PlayerInfoSystem.h"
#include "state/rules/DecisionRules.h"

namespace game
{

namespace
{
void Tint(KText* text, platform::Color color)
{
    if (text)
        text->color = color;
}
} // namespace

void DecisionListItemController::OnEnable()
{
    DecisionInfoPanel::OnEnable();
    if (auto* b = infoButton.get())
    {
        // The object subscribed to is kept apart from the public field, so Unsubscribe removes the
        // listener from the right one even if the field has been pointed elsewhere since.
        wiredInfo = b;
        infoListener = b->OnClickEvent.Add([this] { OnInfoButtonClick(); });
    }
    if (auto* t = toogle.get())
    {
        wiredToogle = t;
        toogleListener = t->OnIndexChange.Add([this](int i) { ToogleOnClick(i); });
    }
    if (auto* c = DecisionPanelController::Instance())
    {
        wiredController = c;
        admListener = c->OnAdmInfoChanged.Add([this](const AdmInfo&) { OnAdmInfoChanged(); });
    }
    if (auto* r = DecisionRules::Instance())
    {
        wiredRules = r;
        stateListener = r->OnDecisionStateChanged.Add([this](size_t) { OnDecisionStateChanged(); });
    }
    if (auto* e = EconomicalPanelController::Instance())
    {
        wiredEconomy = e;
        economyListener =
            e->OnEconomyInfoChanged.Add([this](const EconomicalInfo&) { OnEconomyInfoChanged(); });
    }
}

void DecisionListItemController::OnDisable()
{
    Unsubscribe();
    DecisionInfoPanel::OnDisable();
}

// Works only from the wired references and clears them at the end, so a second call does nothing.
// A reference that no longer resolves is skipped.
void DecisionListItemController::Unsubscribe()
{
    if (auto* b = wiredInfo.get())
        b->OnClickEvent.Remove(infoListener);
    if (auto* t = wiredToogle.get())
        t->OnIndexChange.Remove(toogleListener);
    if (auto* c = wiredController.get())
        c->OnAdmInfoChanged.Remove(admListener);
    if (auto* r = wiredRules.get())
        r->OnDecisionStateChanged.Remove(stateListener);
    if (auto* e = wiredEconomy.get())
        e->OnEconomyInfoChanged.Remove(economyListener);
    wiredInfo = {};
    wiredToogle = {};
    wiredController = {};
    wiredRules = {};
    wiredEconomy = {};
}

void DecisionListItemController::SetIsOn(bool value)
{
    DecisionInfoPanel::SetIsOn(value);
    // Because the toggle moves without its change signal, restoring a state does not come back
    // through ToogleOnClick as a new request.
    if (auto* t = toogle.get())
        t->SetCurretIndex(value ? 1 : 0);
    if (auto* on = onObject.get())
        on->SetActive(value);
}

void DecisionListItemController::CheckInteractable()
{
    OnAdmInfoChanged();
    OnEconomyInfoChanged();
    OnDecisionStateChanged();
}

bool DecisionListItemController::IsNotificationOn() const
{
    const auto* t = toogle.get();
    return t && t->Interactable() && !IsOn() && !IsOnBefore();
}

void DecisionListItemController::OnAdmInfoChanged()
{
    // Without rules the last answer stands, which is true on a new card.
    if (auto* r = DecisionRules::Instance())
        admIsEnough = r->AdmIsEnough(index);
    Tint(view.admCostText.get(), admIsEnough ? enoughColor : notEnoughColor);
    IsInteractable();
}

void DecisionListItemController::OnEconomyInfoChanged()
{
    if (auto* r = DecisionRules::Instance())
        moneyIsEnough = r->MoneyIsEnough(index);
    Tint(view.moneyCostText.get(), moneyIsEnough ? enoughColor : notEnoughColor);
    IsInteractable();
}

void DecisionListItemController::OnDecisionStateChanged()
{
    auto* r = DecisionRules::Instance();
    // Without rules the card counts as not locked, unlike the adm and money flags, which keep
    // their last value.
    isDisablerDecision = r && r->IsDisabled(index);
    IsInteractable();
}

void DecisionListItemController::IsInteractable()
{
    const bool interactable = admIsEnough && moneyIsEnough && !isDisablerDecision;
    // Must come before the badge below, because IsNotificationOn reads the toggle's interactable
    // state.
    if (auto* t = toogle.get())
        t->SetInteractable(interactable);
    // A locked decision gets the off colour even while its own flag is on.
    if (auto* i = view.icon.get())
        i->color = IsOn() && !isDisablerDecision ? iconOnColor : iconOffColor;
    if (auto* lock = lockObject.get())
        lock->SetActive(isDisablerDecision);
    if (auto* badge = notificicationImage.get())
        badge->gameObject()->SetActive(IsNotificationOn());
}

void DecisionListItemController::ToogleOnClick(int)
{
    auto* c = DecisionPanelController::Instance();
    if (!c)
        return;
    // Switching a measure on again charges its reopen cost: the player is asked first, and the
    // switch stays off until the answer is yes.
    auto* rules = DecisionRules::Instance();
    if (rules && index < rules->items.size() && rules->items[index].IsReopenCostDue() && c->confirmReopen)
    {
        // The tap has already moved the toggle, so it goes back to the stored flag while the
        // question is open.
        if (auto* t = toogle.get())
            t->SetCurretIndex(IsOn() ? 1 : 0);
        // The answer may come after the card has been destroyed, for example when the list is
        // rebuilt, so the callback holds a reference and looks the card up again instead of
        // keeping a bare pointer.
        c->confirmReopen(rules->items[index].model, rules->items[index].AdmCostDue(),
                         [self = platform::Ref<DecisionListItemController>(this)]
                         {
                             if (auto* item = self.get())
                                 item->RequestSwitch();
                         });
        return;
    }
    RequestSwitch();
}

void DecisionListItemController::RequestSwitch()
{
    auto* c = DecisionPanelController::Instance();
    if (!c)
        return;
    // One request at a time: the toggle waits until the stored record has answered.
    if (auto* t = toogle.get())
        t->BlockOn();
    // The toggle is blocked before this call, so a task that has already finished when Then is
    // attached still lifts the block after it was set.
    platform::Task<> request = c->ToogleOnClick(index);
    request.Then(
        [self = platform::Ref<DecisionListItemController>(this)](const platform::Task<>& done)
        {
            auto* item = self.get();
            if (!item)
                return;
            auto* t = item->toogle.get();
            if (!t)
                return;
            // Lifted on success and failure alike. On success the index is left alone, since the
            // loaded states set it; only a failure moves the toggle back to the stored flag.
            t->BlockOff();
            if (done.IsFailed())
            {
                platform::Log::Warning("Decision {} was not switched: {}", item->Model()._id, done.Error());
                t->SetCurretIndex(item->IsOn() ? 1 : 0);
            }
        });
}

ExplainText DecisionListItemController::DisabledReason() const
{
    auto* rules = DecisionRules::Instance();
    auto* system = PlayerInfoSystem::Instance();
    // The histories are checked before the last adm and economy records are read below; with
    // either one empty there is nothing to compare the costs with, and the answer is an empty
    // text.
    if (!rules || index >= rules->items.size() || !system || !system->IsLoaded() ||
        system->CurrentPlayerInfo()->admInfoHistory.empty() ||
        system->CurrentPlayerInfo()->economicalInfoHistory.empty())
        return {};
    const DecisionItem& item = rules->items[index];
    return OutcomeTexts::DecisionReason(item.AdmCostDue(), system->LastAdmInfo().admValue,
                                        item.MoneyCostDue(), system->LastEconomicalInfo().totalMoney,
                                        rules->IsDisabled(index));
}

void DecisionListItemController::OnInfoButtonClick()
{
    auto* popup = infoPanel.get();
    if (!popup)
        return;
    // The popup shows the costs due now, as the card does.
    popup->isOn = IsOn();
    // Both flags are written straight to the fields and SetModel comes last, so the popup is
    // redrawn once, with flags and decision already matching. Calling the setters here would first
    // redraw the previous decision with the new flags.
    popup->isOnBefore = IsOnBefore();
    popup->SetModel(Model());
    popup->ShowPanelAnimated();
}

} // namespace game
