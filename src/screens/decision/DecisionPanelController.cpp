/*
 * Builds and drives the list of decision cards from the decision rules, and passes the latest adm
 * record on to the screens. The rules' filled signal makes the cards, their loaded signal gives
 * each card its state, and a single state change refreshes only the combined effect line here.
 * Cards and rules items are matched by position, so listItems must keep the order and length of
 * the rules' list. Subscribe may run more than once and catches up when the rules are already
 * filled, while disabling the panel drops both the listeners and the cards.
 */
#include "screens/decision/DecisionPanelController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "screens/decision/DecisionListItemController.h"
#include "state/PlayerInfoSystem.h"

#include <utility>

namespace game
{

namespace
{
// Whether the scroller's content is wider than its view (so there is something to scroll to).
bool ScrollsHorizontally(const platform::ScrollRect& scroll)
{
    const platform::RectTransform* content = scroll.content.get();
    const platform::RectTransform* view = scroll.viewport.get();
    if (!view)
        view = scroll.gameObject()->GetComponent<platform::RectTransform>();
    // When the sizes cannot be read the list counts as scrollable, so the hints follow the
    // position instead of staying hidden.
    if (!content || !view)
        return true;
    // Half a unit of slack absorbs rounding: content 1000 wide at scale 0.5 gives 500, which does
    // not count as wider than a view of 499.6.
    return content->rect().width * content->localScale.x > view->rect().width + 0.5f;
}

void SetAlpha(platform::Image* image, float alpha)
{
    if (image)
        image->color.a = alpha;
}
} // namespace

void DecisionPanelController::Awake()
{
    if (!panel)
        panel = gameObject()->GetComponent<KelmGames::UI::Panel>();
}

void DecisionPanelController::OnEnable()
{
    Subscribe();
}

void DecisionPanelController::Start()
{
    // Repeats the attempt made in OnEnable; the wired references make it skip whatever is already
    // subscribed.
    Subscribe();
}

void DecisionPanelController::OnDisable()
{
    // The listeners go first, so no rules signal can reach this panel while its cards are being
    // removed.
    Unsubscribe();
    DestroyListItems();
}

void DecisionPanelController::Subscribe()
{
    if (auto* b = closeButton.get(); b && !wiredClose)
    {
        wiredClose = b;
        closeListener = b->OnClickEvent.Add([this] { HidePanelAnimated(); });
    }
    if (auto* s = scrollRect.get(); s && !wiredScroll)
    {
        wiredScroll = s;
        scrollListener = s->onValueChanged.Add([this](platform::Vector2 p) { OnScrolled(p); });
    }
    auto* rules = DecisionRules::Instance();
    // Also keeps the catch-up below from running twice. Unsubscribe clears wiredRules, so the next
    // enable subscribes again and rebuilds the cards destroyed on disable.
    if (!rules || wiredRules)
        return;
    wiredRules = rules;
    stateListener = rules->OnDecisionStateChanged.Add([this](size_t) { UpdateOveralEffectText(); });
    filledListener = rules->OnDecisionsFilled.Add([this] { OnDecisionsFilled(); });
    loadedListener = rules->OnStatesLoaded.Add([this] { OnStatesLoaded(); });
    // The rules may hold a game already (this panel was switched on later).
    if (rules->isFilled)
    {
        // The cards must exist before the states are applied, because OnStatesLoaded only fills
        // cards that are already in the list.
        OnDecisionsFilled();
        OnStatesLoaded();
    }
}

void DecisionPanelController::Unsubscribe()
{
    if (auto* rules = wiredRules.get())
    {
        rules->OnDecisionStateChanged.Remove(stateListener);
        rules->OnDecisionsFilled.Remove(filledListener);
        rules->OnStatesLoaded.Remove(loadedListener);
    }
    wiredRules = {};
    if (auto* b = wiredClose.get())
        b->OnClickEvent.Remove(closeListener);
    wiredClose = {};
    if (auto* s = wiredScroll.get())
        s->onValueChanged.Remove(scrollListener);
    wiredScroll = {};
}

void DecisionPanelController::SetAdmInfo(const AdmInfo& value)
{
    // Stored before the signals, so a listener that reads admInfo sees the new record. Every late
    // listener runs after the ordinary ones, which include the cards' affordability checks.
    admInfo = value;
    OnAdmInfoChanged.Raise(admInfo);
    OnAdmInfoChangedLateUpdate.Raise(admInfo);
}

DecisionEffect DecisionPanelController::CalculateDecisionOveralEfect() const
{
    auto* rules = DecisionRules::Instance();
    return rules ? rules->CalculateDecisionOveralEfect() : DecisionEffect{};
}

int32_t DecisionPanelController::NotificationCount() const
{
    auto* rules = DecisionRules::Instance();
    return rules ? rules->NotificationCount() : 0;
}

platform::Signal<>& DecisionPanelController::OnShowPanel()
{
    auto* p = panel.get();
    // Falling back to a member signal means callers always get a reference they can subscribe to,
    // though this class never raises the fallback.
    return p ? p->OnShowPanel : ownShowSignal;
}

platform::Signal<>& DecisionPanelController::OnHidePanel()
{
    auto* p = panel.get();
    return p ? p->OnHidePanel : ownHideSignal;
}

void DecisionPanelController::ShowPanelAnimated()
{
    if (auto* p = panel.get())
        p->ShowPanelAnimated();
    ScrollTop();
}

void DecisionPanelController::HidePanelAnimated()
{
    if (auto* p = panel.get())
        p->HidePanelAnimated();
}

void DecisionPanelController::ScrollTop()
{
    auto* scroll = scrollRect.get();
    if (!scroll)
        return;
    // The layout is rebuilt first so that the position below is applied to the content's current
    // size, for example just after cards were added.
    if (auto* content = scroll->content.get())
        platform::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // x 0 is the left end and y 1 the top.
    scroll->SetNormalizedPosition({0.0f, 1.0f});
    // Applied directly, so the hints are right without waiting for the scroller's own signal.
    OnScrolled(scroll->normalizedPosition());
}

void DecisionPanelController::OnScrolled(platform::Vector2 position)
{
    const auto* scroll = scrollRect.get();
    if (scroll && !ScrollsHorizontally(*scroll))
    {
        SetAlpha(leftArrow.get(), 0.0f);
        SetAlpha(rightArrow.get(), 0.0f);
        return;
    }
    // At x = 0.25 the left hint gets 0.1875 and the right one 0.5625; at either end the hint
    // pointing past the end is invisible.
    SetAlpha(leftArrow.get(), 0.75f * position.x);
    SetAlpha(rightArrow.get(), 0.75f * (1.0f - position.x));
}

void DecisionPanelController::UpdateOveralEffectText()
{
    auto* text = overalEffectText.get();
    if (!text)
        return;
    auto* system = PlayerInfoSystem::Instance();
    // The player system's total also covers running event buffs; without the system only the
    // decisions count.
    DecisionEffect effect = system ? system->CalculateOveralEfect() : CalculateDecisionOveralEfect();
    EffectText shown = DecisionInfoPanelView::EffectTextOf(effect);
    // The key alone is not enough: two effects with the same non-zero parts share a key but differ
    // in their percents.
    if (shown.key == lastOveralEffectKey && effect.Equals(lastOveralEffect))
        return;
    text->SetTextWithKey(shown.key, shown.params);
    lastOveralEffectKey = shown.key;
    lastOveralEffect = effect;
}

void DecisionPanelController::DestroyListItems()
{
    for (auto& ref : listItems)
        if (auto* item = ref.get())
            platform::Destroy(item->gameObject());
    listItems.clear();
}

void DecisionPanelController::CreateListItems()
{
    auto* rules = DecisionRules::Instance();
    if (!listItemTemplate || !rules)
        return;
    for (size_t i = 0; i < rules->decisions.size(); ++i)
    {
        const AdmDecision& decision = rules->decisions[i];
        platform::GameObject* holder =
            decision.stableDecision ? stableDecisionHolder.get() : listDecisionHolder.get();
        // A missing holder puts the card under the panel's own object rather than dropping it.
        if (!holder)
            holder = gameObject();
        const platform::ObjectTemplate& make =
            decision.stableDecision && stableListItemTemplate ? stableListItemTemplate : listItemTemplate;
        platform::GameObject* object =
            platform::SceneManager::Instantiate(make, holder, "Decision_" + decision._id);
        auto* item = object->GetComponent<DecisionListItemController>();
        if (!item)
        {
            platform::Log::Error(
                "DecisionPanelController: the list item template adds no DecisionListItemController");
            platform::Destroy(object);
            // The empty entry keeps later cards in step with the rules' list; without it
            // listItems[i] would get the state of another decision. Loops over the list skip it.
            listItems.emplace_back();
            continue;
        }
        item->index = i;
        item->SetModel(decision);
        item->SetInfoPanel(decisionInfoPanel.get());
        listItems.emplace_back(item);
    }
}

void DecisionPanelController::OnDecisionsFilled()
{
    DestroyListItems();
    CreateListItems();
}

void DecisionPanelController::OnStatesLoaded()
{
    auto* rules = DecisionRules::Instance();
    if (!rules)
        return;
    // Bounded by both lists, since without a template there are no cards at all.
    for (size_t i = 0; i < rules->items.size() && i < listItems.size(); ++i)
        if (auto* view = listItems[i].get())
        {
            view->SetIsOnBefore(rules->items[i].isOnBefore);
            view->SetIsOn(rules->items[i].isOn);
        }
    // A second pass, once the flags are in place: the icon colour and the badge read IsOn and
    // IsOnBefore, so checking earlier would draw them from the old state.
    for (auto& ref : listItems)
        if (auto* view = ref.get())
            view->CheckInteractable();
    UpdateOveralEffectText();
    auto* system = PlayerInfoSystem::Instance();
    // Published last, so listeners find the cards already showing the new state. An empty history
    // has no last record to publish.
    if (system && system->IsLoaded() && !system->CurrentPlayerInfo()->admInfoHistory.empty())
        SetAdmInfo(system->LastAdmInfo());
}

platform::Task<> DecisionPanelController::ToogleOnClick(size_t index)
{
    auto* rules = DecisionRules::Instance();
    // A failed task rather than a silent return lets the card treat this like a refusal: it
    // unblocks its toggle and puts it back.
    if (!rules)
        return platform::Task<>::FromError("DecisionPanelController: the scene has no decision rules");
    return rules->ToogleDecision(index);
}

} // namespace game
