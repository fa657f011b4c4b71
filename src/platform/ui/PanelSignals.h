// IPanelSignals: what a component outside the toolkit may know of a panel: whether it is open, its
// animated show and hide, and the signals raised at their ends. The toolkit's Panel implements it,
// so the day clock's pausers and the world case table follow a panel without including the toolkit.
#pragma once

#include "platform/Signal.h"

namespace platform
{

class IPanelSignals
{
public:
    virtual ~IPanelSignals() = default;
    // Raised at the end of an animated show / hide.
    virtual Signal<>& ShownSignal() = 0;
    virtual Signal<>& HiddenSignal() = 0;
    virtual bool IsPanelOpen() const = 0;
    virtual void ShowAnimated() = 0;
    virtual void HideAnimated() = 0;
};

} // namespace platform
