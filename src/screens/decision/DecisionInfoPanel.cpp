/*
 * Keeps one decision with its two switch flags and redraws the view each time a setter stores one
 * of them. The close button hides the panel through a listener held from OnEnable to OnDisable.
 * The setters do not compare old and new values, so calling all three redraws three times.
 */
#include "screens/decision/DecisionInfoPanel.h"

#include "platform/GameObject.h"

namespace game
{

void DecisionInfoPanel::Awake()
{
    if (!panel)
        panel = gameObject()->GetComponent<KelmGames::UI::Panel>();
}

void DecisionInfoPanel::OnEnable()
{
    if (auto* b = closeButton.get())
    {
        wiredClose = b;
        closeListener = b->OnClickEvent.Add([this] { HidePanelAnimated(); });
    }
}

void DecisionInfoPanel::OnDisable()
{
    if (auto* b = wiredClose.get())
        b->OnClickEvent.Remove(closeListener);
    wiredClose = {};
}

void DecisionInfoPanel::Redraw()
{
    view.Update(model, IsOn(), IsOnBefore());
    // Uses the same cost rules as the rows inside the frame, so the frame hides exactly when
    // neither amount is above 0.
    if (auto* costs = costObject.get())
        costs->SetActive(DecisionInfoPanelView::AdmCostShown(model, IsOn(), IsOnBefore()) > 0 ||
                         DecisionInfoPanelView::MoneyCostShown(model, IsOnBefore()) > 0);
}

void DecisionInfoPanel::SetIsOn(bool value)
{
    isOn = value;
    Redraw();
}

void DecisionInfoPanel::SetIsOnBefore(bool value)
{
    isOnBefore = value;
    Redraw();
}

void DecisionInfoPanel::SetModel(const AdmDecision& value)
{
    model = value;
    Redraw();
}

void DecisionInfoPanel::ShowPanelAnimated()
{
    if (auto* p = panel.get())
        p->ShowPanelAnimated();
}

void DecisionInfoPanel::HidePanelAnimated()
{
    if (auto* p = panel.get())
        p->HidePanelAnimated();
}

} // namespace game
