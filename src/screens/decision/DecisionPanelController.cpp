#include "screens/decision/DecisionPanelController.h"

#include "platform/Dispatcher.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "screens/decision/DecisionListItemController.h"
#include "screens/economical/EconomicalPanelController.h"
#include "sim/DataAssets.h"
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
    if (!content || !view)
        return true;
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
    playerInfoListener.Listen();
    // States come from the stored record at once, so a day step never runs on an emptied list.
    auto* system = PlayerInfoSystem::Instance();
    if (system && system->IsLoaded())
        OnPlayerInfoLoaded(true);
}

void DecisionPanelController::Start()
{
    playerInfoListener.Listen();
}

void DecisionPanelController::OnDisable()
{
    playerInfoListener.Stop();
    Unsubscribe();
    ClearMess();
}

void DecisionPanelController::Subscribe()
{
    if (stateListener == 0)
        stateListener = OnDecisionStateChanged.Add([this](size_t) { UpdateOveralEffectText(); });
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
}

void DecisionPanelController::Unsubscribe()
{
    OnDecisionStateChanged.Remove(stateListener);
    stateListener = 0;
    if (auto* b = wiredClose.get())
        b->OnClickEvent.Remove(closeListener);
    wiredClose = {};
    if (auto* s = wiredScroll.get())
        s->onValueChanged.Remove(scrollListener);
    wiredScroll = {};
}

void DecisionPanelController::SetAdmInfo(const AdmInfo& value)
{
    admInfo = value;
    OnAdmInfoChanged.Raise(admInfo);
    OnAdmInfoChangedLateUpdate.Raise(admInfo);
}

bool DecisionPanelController::IsDisabled(size_t index) const
{
    if (index >= controllerList.size())
        return false;
    const std::string& disabler = controllerList[index].model.disablerDecisionId;
    for (const auto& other : controllerList)
        if (other.model._id == disabler)
            return other.isOn; // the first item of that id decides
    return false;
}

bool DecisionPanelController::AdmIsEnough(size_t index) const
{
    return index < controllerList.size() && controllerList[index].AdmIsEnough(admInfo.admValue);
}

bool DecisionPanelController::MoneyIsEnough(size_t index) const
{
    if (index >= controllerList.size())
        return false;
    auto* economy = EconomicalPanelController::Instance();
    return !economy || controllerList[index].MoneyIsEnough(economy->GetEconomicalInfo().totalMoney);
}

bool DecisionPanelController::IsInteractable(size_t index) const
{
    return AdmIsEnough(index) && MoneyIsEnough(index) && !IsDisabled(index);
}

bool DecisionPanelController::IsNotificationOn(size_t index) const
{
    return IsInteractable(index) && !controllerList[index].isOn && !controllerList[index].isOnBefore;
}

int32_t DecisionPanelController::NotificationCount() const
{
    int32_t count = 0;
    for (size_t i = 0; i < controllerList.size(); ++i)
        if (IsNotificationOn(i))
            ++count;
    return count;
}

DecisionEffect DecisionPanelController::CalculateDecisionOveralEfect() const
{
    DecisionEffect sum;
    for (size_t i = 0; i < controllerList.size(); ++i)
    {
        const DecisionItem& item = controllerList[i];
        if (!item.isOn || IsDisabled(i))
            continue;
        sum.pmEffect = sum.pmEffect + item.model.pmEffect;
        sum.healthCapacityEffect = sum.healthCapacityEffect + item.model.healthCapacityEffect;
        sum.economicalEffect = sum.economicalEffect + item.model.economicalEffect;
    }
    return sum;
}

platform::Signal<>& DecisionPanelController::OnShowPanel()
{
    auto* p = panel.get();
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
    if (auto* content = scroll->content.get())
        platform::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    scroll->SetNormalizedPosition({0.0f, 1.0f});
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
    SetAlpha(leftArrow.get(), 0.75f * position.x);
    SetAlpha(rightArrow.get(), 0.75f * (1.0f - position.x));
}

void DecisionPanelController::UpdateOveralEffectText()
{
    auto* text = overalEffectText.get();
    if (!text)
        return;
    auto* system = PlayerInfoSystem::Instance();
    DecisionEffect effect = system ? system->CalculateOveralEfect() : CalculateDecisionOveralEfect();
    EffectText shown = DecisionInfoPanelView::EffectTextOf(effect);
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

void DecisionPanelController::ClearMess()
{
    DestroyListItems();
    controllerList.clear();
    decisions.clear();
    isFilled = false;
}

void DecisionPanelController::CreateListItems()
{
    if (!listItemTemplate)
        return;
    for (size_t i = 0; i < decisions.size(); ++i)
    {
        const AdmDecision& decision = decisions[i];
        platform::GameObject* holder =
            decision.stableDecision ? stableDecisionHolder.get() : listDecisionHolder.get();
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
            listItems.emplace_back();
            continue;
        }
        item->index = i;
        item->SetModel(decision);
        item->SetInfoPanel(decisionInfoPanel.get());
        listItems.emplace_back(item);
    }
}

void DecisionPanelController::FillDecisions()
{
    ClearMess();
    if (!data)
    {
        data = LoadAdmDecisionData();
    }
    auto* system = PlayerInfoSystem::Instance();
    const Country* country = system ? system->SelectedCountry() : nullptr;
    if (!country)
        return;
    static const std::vector<AdmDecision> none;
    decisions = EffectiveDecisions(country->pandemiInfo, data ? data->decisions : none);
    for (const auto& d : decisions)
        controllerList.push_back(DecisionItem{d, false, false});
    CreateListItems();
    isFilled = true;
    OnDecisionsFilled.Raise();
}

void DecisionPanelController::OnPlayerInfoLoaded(bool isLoaded)
{
    if (!isLoaded)
        return;
    if (!isFilled)
        FillDecisions();
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !system->IsLoaded() || system->CurrentPlayerInfo()->admInfoHistory.empty())
        return;
    AdmInfo latest = system->LastAdmInfo();
    for (const auto& state : latest.decisionStates)
        for (size_t i = 0; i < controllerList.size(); ++i)
        {
            DecisionItem& item = controllerList[i];
            if (item.model._id != state.decisionId)
                continue;
            item.isOnBefore = state.isOnBefore;
            item.isOn = state.isOn;
            if (i < listItems.size())
                if (auto* view = listItems[i].get())
                {
                    view->SetIsOnBefore(state.isOnBefore);
                    view->SetIsOn(state.isOn);
                }
            break;
        }
    for (auto& ref : listItems)
        if (auto* view = ref.get())
            view->CheckInteractable();
    UpdateOveralEffectText();
    SetAdmInfo(latest);
}

platform::Task<> DecisionPanelController::ToogleOnClick(size_t index)
{
    auto* system = PlayerInfoSystem::Instance();
    if (!system || index >= controllerList.size())
        return platform::Task<>::FromError(
            "DecisionPanelController: no such decision or no player info system");
    platform::Task<> request = system->ToogleDecision(controllerList[index].model);
    request.Then(
        [this, token = LifeToken(), index](const platform::Task<>&)
        {
            platform::Dispatcher::EnqueueLate(
                [this, token, index]
                {
                    if (!token.expired())
                        OnDecisionStateChanged.Raise(index);
                });
        });
    return request;
}

} // namespace game
