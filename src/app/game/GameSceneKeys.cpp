#include "app/game/GameSceneKeys.h"

#include "clock/TimeController.h"
#include "platform/input/Input.h"
#include "screens/management/ManagementPanelController.h"
#include "screens/management/TimePanel.h"
#include "state/world/WorldStatPanelController.h"

namespace app
{
using platform::Input;
using platform::KeyCode;

void ManagementKeys::Update()
{
    auto* s = screen.get();
    auto* panel = timePanel.get();
    if (panel && !panel->IsTestMode())
    {
        if (Input::GetKeyDown(KeyCode::Space))
        {
            auto* clock = game::TimeController::Instance();
            if (panel->IsPaused())
                panel->OnPlayButtonClick();
            else if (!clock || !clock->IsPaused())
                panel->OnPauseButtonClick();
            // Else a popup holds the clock (the paused badge says so): Space does not add a pause of
            // its own behind it, which would keep the days standing once the popup has closed.
        }
        const KeyCode speeds[] = {static_cast<KeyCode>('1'), static_cast<KeyCode>('2'),
                                  static_cast<KeyCode>('3')};
        for (int i = 0; i < 3; ++i)
            if (Input::GetKeyDown(speeds[i]) && i < static_cast<int>(panel->forwardButtons.size()))
                panel->ChooseSpeed(i);
    }
    if (s && Input::GetKeyDown(static_cast<KeyCode>('d')))
        s->ShowDecisionPanel();
    if (s && Input::GetKeyDown(static_cast<KeyCode>('e')))
        s->ShowEconomicalPanel();
}

void WorldStatHotkey::Update()
{
    auto* t = table.get();
    if (!t || !Input::GetKeyDown(static_cast<KeyCode>('w')))
        return;
    auto* panel = t->panel.get();
    if (panel && panel->IsPanelOpen())
        t->HidePanelAnimated();
    else
        t->ShowPanelAnimated();
}

} // namespace app
