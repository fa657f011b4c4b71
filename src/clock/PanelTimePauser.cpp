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
    subscribed = p;
    // Held from the moment the panel is asked to open (not only once its opening animation has
    // played) until it is hidden, also when it shows and hides without an animation.
    listeners = {
        p->OpeningSignal().Add([this] { PauseTime(); }), p->ShownSignal().Add([this] { PauseTime(); }),
        p->HiddenSignal().Add([this] { ResumeTime(); }), p->ClosedSignal().Add([this] { ResumeTime(); })};
}

void PanelTimePauser::OnDisable()
{
    if (auto* p = subscribed.get())
    {
        p->OpeningSignal().Remove(listeners[0]);
        p->ShownSignal().Remove(listeners[1]);
        p->HiddenSignal().Remove(listeners[2]);
        p->ClosedSignal().Remove(listeners[3]);
    }
    subscribed = {};
    listeners.clear();
}

} // namespace game
