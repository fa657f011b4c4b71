// PanelTimePauser: pauses the day clock while its panel is shown (from its show signal to its hide
// signal). The panel is reached through the engine's IPanelSignals, so the clock needs no toolkit.
#pragma once

#include "clock/TimePauser.h"
#include "platform/InterfaceRef.h"
#include "platform/Signal.h"
#include "platform/ui/PanelSignals.h"

namespace game
{

class PanelTimePauser : public TimePauser
{
public:
    // The panel followed; the one on the same object when not set.
    platform::InterfaceRef<platform::IPanelSignals> panel;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::InterfaceRef<platform::IPanelSignals> subscribed;
    platform::ListenerId showListener = 0;
    platform::ListenerId hideListener = 0;
};

} // namespace game
