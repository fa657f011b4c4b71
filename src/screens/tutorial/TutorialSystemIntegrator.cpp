/*
 * Connects the tutorial manager to the game's screens. While the tutorial is active it waits for
 * the country selection panel to hide, then adds the steps that lead through the decision panel,
 * the economical panel and the research bar. It also puts a time pauser on each tutorial tool that
 * is shown. Subscribe and OnDisable mirror each other, and both pass through OnIsActiveStateChange
 * to set up or drop the panel listener.
 */
#include "screens/tutorial/TutorialSystemIntegrator.h"

#include "clock/PanelTimePauser.h"
#include "platform/Log.h"
#include "screens/decision/DecisionPanelController.h"
#include "screens/economical/EconomicalPanelController.h"
#include "screens/economical/EconomicalView.h"
#include "screens/management/HealthCapacityBar.h"
#include "screens/management/ManagementPanelController.h"
#include "screens/management/VaccineResearchBar.h"
#include "screens/menu/CountrySelectionController.h"
#include "tutorials/TutorialTools.h"

namespace game
{
using namespace platform;

namespace
{
// Turns an empty reference into a null object, so a step can be added even when its screen element
// is not set.
template <typename C> GameObject* ObjectOf(const Ref<C>& ref)
{
    auto* c = ref.get();
    return c ? c->gameObject() : nullptr;
}
} // namespace

void TutorialSystemIntegrator::OnEnable()
{
    Subscribe();
}

void TutorialSystemIntegrator::Start()
{
    // A second attempt, for when the manager did not exist yet at OnEnable; if that one succeeded,
    // Subscribe returns at once.
    Subscribe();
}

void TutorialSystemIntegrator::Subscribe()
{
    if (manager)
        return;
    auto* m = TutorialManager::Instance();
    if (!m)
        return;
    manager = m;
    toolListener = m->OnTutorialToolShow.Add([this](TutorialToolBase* tool) { OnTutorialToolShow(tool); });
    stateListener = m->OnIsActiveStateChange.Add([this](bool state) { OnIsActiveStateChange(state); });
    // A tutorial that was already active sent its event before this listener existed, so the state
    // is applied by hand.
    if (m->IsActive())
        OnIsActiveStateChange(true);
}

void TutorialSystemIntegrator::OnDisable()
{
    auto* m = manager.get();
    if (!m)
        return;
    m->OnTutorialToolShow.Remove(toolListener);
    m->OnIsActiveStateChange.Remove(stateListener);
    manager = {};
    // With the listeners removed no further state change arrives, so the hide listener of an
    // active tutorial is dropped here.
    if (m->IsActive())
        OnIsActiveStateChange(false);
}

void TutorialSystemIntegrator::OnTutorialToolShow(TutorialToolBase* tool)
{
    // The pauser is added to the tool's own object, so it goes when that object is destroyed.
    if (tool)
        tool->gameObject()->AddComponent<PanelTimePauser>();
}

void TutorialSystemIntegrator::OnIsActiveStateChange(bool state)
{
    if (state)
    {
        // A repeated activation keeps the one listener; a second would add all the steps twice
        // when the panel hides.
        if (selectionPanel)
            return;
        auto* selection = CountrySelectionController::Instance();
        auto* panel = selection ? selection->Panel() : nullptr;
        if (!panel)
            return;
        selectionPanel = panel;
        hideListener = panel->OnHidePanel.Add([this] { CountrySelectionController_OnHidePanel(); });
        return;
    }
    if (auto* panel = selectionPanel.get())
        panel->OnHidePanel.Remove(hideListener);
    selectionPanel = {};
}

void TutorialSystemIntegrator::CountrySelectionController_OnHidePanel()
{
    // A step still running is completed before the new ones are added.
    if (auto* last = lastTracker.get(); last && last->IsActive())
        last->Complete();

    auto* screen = ManagementPanelController::Instance();
    auto* decisions = DecisionPanelController::Instance();
    auto* economy = EconomicalPanelController::Instance();
    // A view of another type gives null here and counts as missing, just like no view at all.
    auto* view = economy ? dynamic_cast<EconomicalView*>(economy->view) : nullptr;
    // Only a warning: the steps are still added in the same order, with a null object wherever the
    // element is missing.
    if (!screen || !decisions || !economy || !view)
        Log::Warning("TutorialSystemIntegrator: a screen of the tutorial is missing; its steps wait");

    auto button = [this](const char* id, GameObject* o) { AddTracker<ButtonClickTutorialTracker>(id, o); };
    auto anywhere = [this](const char* id, GameObject* o)
    { AddTracker<AnywhereClickTutorialTracker>(id, o); };
    // The decision panel: open it, look at it, close it.
    button("management_decision_button", screen ? ObjectOf(screen->decisionButton) : nullptr);
    // The decision panel's controller has no element of its own on screen: the step points at the
    // panel's combined effect band.
    anywhere("decisionpanel", decisions ? ObjectOf(decisions->overalEffectText) : nullptr);
    button("decisionpanel_close", decisions ? ObjectOf(decisions->closeButton) : nullptr);
    // The economical panel, opened through the capacity gauge: the figures, the purchases, closing.
    button("management_economical_button", screen ? ObjectOf(screen->healthCapacityBar) : nullptr);
    // This step and the four after it take their elements from the view, so without an
    // EconomicalView all five get a null object.
    anywhere("economicalpanel_income_expense", view ? ObjectOf(view->totalMoneyText) : nullptr);
    anywhere("economicalpanel_capacity_upgrade",
             view ? ObjectOf(view->healthCareCapacityUpgradeButton) : nullptr);
    anywhere("economicalpanel_recovery_upgrade", view ? ObjectOf(view->recoveryLevelUpgradeButton) : nullptr);
    anywhere("economicalpanel_exchange", view ? ObjectOf(view->admToMoneyButton) : nullptr);
    anywhere("economicalpanel_vaccineresearch", view ? ObjectOf(view->vaccineUpgradeButton) : nullptr);
    // The close button belongs to the controller, so this step has its element even when the view
    // is missing.
    button("economicalpanel_close", economy ? ObjectOf(economy->closeButton) : nullptr);
    // And the research bar, where the game is won.
    anywhere("last_info", screen ? ObjectOf(screen->vaccineResearchBar) : nullptr);
}

} // namespace game
