// DecisionPanelController: the player's country's effective decisions, one item per decision
// holding its switch state from the latest adm record, the combined decision effect, the latest adm
// record with its two signals, and the panel's optional view (list cards, combined effect line,
// scroll hints, detail popup, show and hide).
#pragma once

#include "l10n/KText.h"
#include "platform/SceneManager.h"
#include "platform/Signal.h"
#include "platform/Task.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "sim/AdmDecision.h"
#include "sim/DataAssetTypes.h"
#include "sim/DecisionEffect.h"
#include "sim/EconomyRecords.h"
#include "state/PlayerInfoEvents.h"
#include "state/PlayerInfoLoadedListener.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <optional>
#include <string>
#include <vector>

namespace game
{

class PlayerInfoSystem;
class DecisionInfoPanel;
class DecisionListItemController;

// One decision of the list with its switch state.
struct DecisionItem
{
    AdmDecision model;
    bool isOn = false;
    bool isOnBefore = false;

    // The adm a switch would cost now: 0 when on, the reopen cost when on before, else the cost.
    float AdmCostDue() const { return isOn ? 0.0f : (isOnBefore ? model.admReopenCost : model.admCost); }
    // The money a switch would cost now: 0 once it has been on, else the money cost.
    float MoneyCostDue() const { return isOnBefore ? 0.0f : model.moneyCost; }
    // Enough adm / money for the switch: equal to the cost due is enough.
    bool AdmIsEnough(float admValue) const { return admValue >= AdmCostDue(); }
    bool MoneyIsEnough(float totalMoney) const { return totalMoney >= MoneyCostDue(); }
};

class DecisionPanelController : public platform::Singleton<DecisionPanelController>
{
public:
    // The latest adm record, published through the two signals below.
    AdmInfo admInfo;
    AdmEvent OnAdmInfoChanged;
    AdmEvent OnAdmInfoChangedLateUpdate;
    // The country's decisions and their items, in list order.
    std::vector<AdmDecision> decisions;
    std::vector<DecisionItem> controllerList;
    // Raised in the late update after a switch was stored, with the item's index.
    platform::Signal<size_t> OnDecisionStateChanged;
    // Raised when the list has been built (the views create their items then).
    platform::Signal<> OnDecisionsFilled;
    bool isFilled = false;
    // The decision catalogue; the first AdmDecisionData under "Data" when the scene sets none.
    std::optional<AdmDecisionData> data;

    // The view; each part may be absent (the list then runs headless).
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
    // The cards, in list order (one per item when a template is set).
    std::vector<platform::Ref<DecisionListItemController>> listItems;
    // The combined effect last shown.
    std::string lastOveralEffectKey;
    DecisionEffect lastOveralEffect;
    // Scroll hints, faded with the scroll position.
    platform::Ref<platform::Image> leftArrow;
    platform::Ref<platform::Image> rightArrow;

    void Awake() override;
    void OnEnable() override;
    // Subscribes now when the player info system woke after this component.
    void Start() override;
    void OnDisable() override;

    const AdmInfo& GetAdmInfo() const { return admInfo; }
    // Stores the record, then raises OnAdmInfoChanged and OnAdmInfoChangedLateUpdate.
    void SetAdmInfo(const AdmInfo& value);

    // The sum of the effects of the items that are on, skipping an item whose disabler (the first
    // item with its disablerDecisionId) is on; (0, 0, 0) for an empty list.
    DecisionEffect CalculateDecisionOveralEfect() const;
    // Whether the item's disabler is on (its switch is then locked).
    bool IsDisabled(size_t index) const;
    // The player's adm / money (the economical panel's latest record) cover the item's cost due;
    // true without an economical panel.
    bool AdmIsEnough(size_t index) const;
    bool MoneyIsEnough(size_t index) const;
    // The item can be switched: both affordable and not locked.
    bool IsInteractable(size_t index) const;
    // Switchable, off and never on: the decision carries the "new" badge.
    bool IsNotificationOn(size_t index) const;
    // The number of decisions with the badge (shown on the management screen).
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

    // Rebuilds the list from the catalogue and the player's country.
    void FillDecisions();
    // Empties the list.
    void ClearMess();
    // Subscribed to the player info system's OnPlayerInfoLoaded.
    void OnPlayerInfoLoaded(bool isLoaded);
    // The switch of an item: asks the player info system to switch its decision and, once that
    // request has finished, raises OnDecisionStateChanged in the next late update.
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
    platform::ListenerId closeListener = 0;
    platform::ListenerId scrollListener = 0;
    platform::ListenerId stateListener = 0;
    PlayerInfoLoadedListener playerInfoListener{[this](bool isLoaded) { OnPlayerInfoLoaded(isLoaded); }};
};

} // namespace game
