// DecisionPanelController (screen side): the decision panel over the decision rules: one card per
// decision of the rules' list drawn with its state, the combined effect line, the latest adm record
// with its two signals for the screens, scroll hints, the detail popup, show and hide.
#pragma once

#include "l10n/KText.h"
#include "platform/SceneManager.h"
#include "platform/Signal.h"
#include "platform/Task.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "sim/DecisionEffect.h"
#include "sim/EconomyRecords.h"
#include "state/PlayerInfoEvents.h"
#include "state/rules/DecisionRules.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game
{

class DecisionInfoPanel;
class DecisionListItemController;

class DecisionPanelController : public platform::Singleton<DecisionPanelController>
{
public:
    // The latest adm record, published through the two signals below.
    AdmInfo admInfo;
    AdmEvent OnAdmInfoChanged;
    AdmEvent OnAdmInfoChangedLateUpdate;

    // The view; each part may be absent.
    platform::Ref<KelmGames::UI::KButton> closeButton;
    platform::Ref<KText> overalEffectText;
    platform::Ref<platform::ScrollRect> scrollRect;
    // Fills a new card's object; it must add a DecisionListItemController (with its view).
    platform::ObjectTemplate listItemTemplate;
    // The stable decisions' cards when set (they may be drawn apart); else listItemTemplate.
    platform::ObjectTemplate stableListItemTemplate;
    // Parents of the ordinary decisions' cards and of the stable decisions' cards.
    platform::ObjectRef listDecisionHolder;
    platform::ObjectRef stableDecisionHolder;
    // The detail popup shared by every card.
    platform::Ref<DecisionInfoPanel> decisionInfoPanel;
    // The panel on the same object (taken at creation when unset).
    platform::Ref<KelmGames::UI::Panel> panel;
    // The cards, in the rules' list order (one per decision when a template is set).
    std::vector<platform::Ref<DecisionListItemController>> listItems;
    // The combined effect last shown.
    std::string lastOveralEffectKey;
    DecisionEffect lastOveralEffect;
    // Asks the player before a switch that charges the reopen cost (the decision, the adm it costs)
    // and runs `proceed` on yes; unset: the switch is made without a question.
    std::function<void(const AdmDecision& decision, float admCost, std::function<void()> proceed)>
        confirmReopen;
    // Scroll hints, faded with the scroll position.
    platform::Ref<platform::Image> leftArrow;
    platform::Ref<platform::Image> rightArrow;

    void Awake() override;
    void OnEnable() override;
    // Subscribes now when the rules woke after this component.
    void Start() override;
    void OnDisable() override;

    const AdmInfo& GetAdmInfo() const { return admInfo; }
    // Stores the record, then raises OnAdmInfoChanged and OnAdmInfoChangedLateUpdate.
    void SetAdmInfo(const AdmInfo& value);

    // The rules' combined effect of the decisions that are on ((0, 0, 0) without rules).
    DecisionEffect CalculateDecisionOveralEfect() const;
    // The number of decisions with the "new" badge (shown on the management screen).
    int32_t NotificationCount() const;

    // The panel's show and hide signals (a signal of the controller's own when there is no panel).
    platform::Signal<>& OnShowPanel();
    platform::Signal<>& OnHidePanel();
    // Shows the panel animated and scrolls the list to its start.
    void ShowPanelAnimated();
    void HidePanelAnimated();
    // Scrolls to the start of the list and applies OnScrolled.
    void ScrollTop();
    // Fades the hints at once: left to 0.75 × x, right to 0.75 × (1 − x); both hidden when the
    // list fits its view.
    void OnScrolled(platform::Vector2 position);
    // Shows the combined effect (decisions and running event buffs) unless it is the one shown.
    void UpdateOveralEffectText();

    // The rules built their list: the cards are made again.
    void OnDecisionsFilled();
    // The rules took the states of a new record: every card is drawn with its state, the effect line
    // refreshed and the adm record published.
    void OnStatesLoaded();
    // The switch of a card: the rules' switch (refused when it cannot be made now).
    platform::Task<> ToogleOnClick(size_t index);

private:
    void Subscribe();
    void Unsubscribe();
    void CreateListItems();
    void DestroyListItems();

    platform::Signal<> ownShowSignal;
    platform::Signal<> ownHideSignal;
    platform::Ref<KelmGames::UI::KButton> wiredClose;
    platform::Ref<platform::ScrollRect> wiredScroll;
    platform::Ref<DecisionRules> wiredRules;
    platform::ListenerId closeListener = 0;
    platform::ListenerId scrollListener = 0;
    platform::ListenerId stateListener = 0;
    platform::ListenerId filledListener = 0;
    platform::ListenerId loadedListener = 0;
};

} // namespace game
