/*
 * Connects a panel's show and hide signals to the inherited pause and resume calls for as long as
 * the component is enabled.
 */
#include "clock/PanelTimePauser.h"

#include "platform/GameObject.h"

namespace game
{

void PanelTimePauser::Awake()
{
    if (!panel)
        panel = gameObject()->GetComponent<KelmGames::UI::Panel>();
}

void PanelTimePauser::OnEnable()
{
    auto* p = panel.get();
    if (!p || subscribed)
        return;
    // Remembered apart from the public panel field, so OnDisable removes the listeners from the
    // panel they were added to even if that field has changed.
    subscribed = p;
    showListener = p->OnShowPanel.Add([this] { PauseTime(); });
    hideListener = p->OnHidePanel.Add([this] { ResumeTime(); });
}

void PanelTimePauser::OnDisable()
{
    if (auto* p = subscribed.get())
    {
        p->OnShowPanel.Remove(showListener);
        p->OnHidePanel.Remove(hideListener);
    }
    subscribed = {};
}

} // namespace game
