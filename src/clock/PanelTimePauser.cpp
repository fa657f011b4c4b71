/*
 * Ties the day clock's pause to a panel's show and hide signals, listening only while enabled.
 */
#include "clock/PanelTimePauser.h"

#include "platform/GameObject.h"

namespace game
{

void PanelTimePauser::Awake()
{
    if (!panel)
        panel = gameObject()->GetComponent<platform::IPanelSignals>();
}

void PanelTimePauser::OnEnable()
{
    auto* p = panel.get();
    if (!p || subscribed)
        return;
    // Remembers the panel listened to, so OnDisable removes the listeners there even if panel was
    // changed meanwhile.
    subscribed = p;
    showListener = p->ShownSignal().Add([this] { PauseTime(); });
    hideListener = p->HiddenSignal().Add([this] { ResumeTime(); });
}

void PanelTimePauser::OnDisable()
{
    if (auto* p = subscribed.get())
    {
        p->ShownSignal().Remove(showListener);
        p->HiddenSignal().Remove(hideListener);
    }
    subscribed = {};
}

} // namespace game
