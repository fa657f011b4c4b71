// DecisionInfoPanel: one decision with its switch flags and the view that draws it; the detail popup
// of the decision panel, and the base of the list's items.
#pragma once

#include "platform/Component.h"
#include "screens/decision/DecisionInfoPanelView.h"
#include "sim/AdmDecision.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

namespace game
{

class DecisionInfoPanel : public platform::Component
{
public:
    bool isOn = false;
    bool isOnBefore = false;
    AdmDecision model;
    DecisionInfoPanelView view;
    // The panel on the same object (taken at creation when unset).
    platform::Ref<KelmGames::UI::Panel> panel;
    // Hides the popup when set.
    platform::Ref<KelmGames::UI::KButton> closeButton;
    // Shown while some cost is due (optional; the frame around the cost rows).
    platform::ObjectRef costObject;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Each setter stores the value and redraws the view.
    virtual bool IsOn() const { return isOn; }
    virtual void SetIsOn(bool value);
    virtual bool IsOnBefore() const { return isOnBefore; }
    virtual void SetIsOnBefore(bool value);
    virtual const AdmDecision& Model() const { return model; }
    virtual void SetModel(const AdmDecision& value);

    void ShowPanelAnimated();
    void HidePanelAnimated();

protected:
    void Redraw();

private:
    platform::Ref<KelmGames::UI::KButton> wiredClose;
    platform::ListenerId closeListener = 0;
};

} // namespace game
