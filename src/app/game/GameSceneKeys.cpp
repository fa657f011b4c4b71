#include "app/game/GameSceneKeys.h"

#include "platform/input/Input.h"
#include "screens/management/ManagementPanelController.h"
#include "screens/management/TimePanel.h"
#include "screens/menu/CountrySelectionController.h"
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
            if (panel->IsPaused())
                panel->OnPlayButtonClick();
            else
                panel->OnPauseButtonClick();
        }
        const KeyCode speeds[] = {static_cast<KeyCode>('1'), static_cast<KeyCode>('2'),
                                  static_cast<KeyCode>('3')};
        for (int i = 0; i < 3; ++i)
            if (Input::GetKeyDown(speeds[i]) && i < static_cast<int>(panel->forwardButtons.size()))
                panel->CurrentForwardButtonIndex(i);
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

void CountrySelectionBackKey::Update()
{
    auto* s = selection.get();
    if (!s || !Input::backKeyDown() || !s->Panel() || !s->Panel()->isOpen())
        return;
    if (auto* c = card.get(); c && c->isOpen())
        c->HidePanelAnimated();
    else
        s->ReturnMainMenu();
}

} // namespace app
