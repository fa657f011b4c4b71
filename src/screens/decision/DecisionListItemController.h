// DecisionListItemController: one card of the decision list: its switch, whether the player can
// afford it (adm and money) and whether a stronger decision that is on locks it (the decision rules'
// answers for its place in the list), its badge and its info button that opens the shared detail popup.
#pragma once

#include "platform/Math.h"
#include "platform/ui/Graphic.h"
#include "screens/decision/DecisionInfoPanel.h"
#include "screens/explain/OutcomeTexts.h"
#include "ui/KButton.h"
#include "ui/KSimpleToogle.h"

#include <cstddef>

namespace game
{

class DecisionPanelController;
class DecisionRules;
class EconomicalPanelController;

class DecisionListItemController : public DecisionInfoPanel
{
public:
    // The "never used" badge.
    platform::Ref<platform::Image> notificicationImage;
    // Two phases: 0 off, 1 on.
    platform::Ref<KelmGames::UI::KSimpleToogle> toogle;
    platform::Ref<KelmGames::UI::KButton> infoButton;
    bool admIsEnough = true;
    bool moneyIsEnough = true;
    // A decision that disables this one is on.
    bool isDisablerDecision = false;
    // The detail popup the info button fills and shows.
    platform::Ref<DecisionInfoPanel> infoPanel;
    // The item's place in the controller's list.
    size_t index = 0;
    // Shown while the item is locked by its disabler (optional).
    platform::ObjectRef lockObject;
    // Shown while the item is on (optional).
    platform::ObjectRef onObject;

    platform::Color enoughColor = platform::Color::White();
    platform::Color notEnoughColor{1.0f, 0.0f, 0.0f, 0.5f};
    platform::Color iconOnColor = platform::Color::White();
    platform::Color iconOffColor{0.5f, 0.5f, 0.5f, 0.25f};

    void OnEnable() override;
    void OnDisable() override;

    // The stored flag; setting it also moves the toggle (without its change signal).
    bool IsOn() const override { return isOn; }
    void SetIsOn(bool value) override;

    void SetInfoPanel(DecisionInfoPanel* panel) { infoPanel = panel; }
    // Runs the adm, the economy and the decision-state checks in that order.
    void CheckInteractable();
    // The toggle is interactable, the item is off and was never on.
    bool IsNotificationOn() const;

    // The player's tap on the toggle (it has already moved): asks for the switch; the stored record
    // then restores every item's state. A refused switch puts the toggle back.
    void ToogleOnClick(int index);
    // Fills the shared detail popup with this decision in its current state and shows it.
    void OnInfoButtonClick();

    // Why the switch cannot be made now (the adm or money it lacks, or the measure that locks it);
    // empty when it can.
    ExplainText DisabledReason() const;

    void OnAdmInfoChanged();
    void OnEconomyInfoChanged();
    void OnDecisionStateChanged();
    // Applies the three flags to the toggle, the icon, the lock and the badge.
    void IsInteractable();

private:
    void Unsubscribe();
    // Asks for the switch; the stored record then restores every item's state.
    void RequestSwitch();

    platform::Ref<KelmGames::UI::KButton> wiredInfo;
    platform::Ref<KelmGames::UI::KSimpleToogle> wiredToogle;
    platform::Ref<DecisionPanelController> wiredController;
    platform::Ref<DecisionRules> wiredRules;
    platform::Ref<EconomicalPanelController> wiredEconomy;
    platform::ListenerId infoListener = 0;
    platform::ListenerId toogleListener = 0;
    platform::ListenerId admListener = 0;
    platform::ListenerId stateListener = 0;
    platform::ListenerId economyListener = 0;
};

} // namespace game
