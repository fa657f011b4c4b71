// ITutorialTracker: what the tutorial manager knows of a tracker, the small component on the thing a
// step asks the player to touch.
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"
#include "tutorials/TutorialTypes.h"

#include <cstdint>
#include <string>

namespace game
{

class ITutorialTracker
{
public:
    virtual ~ITutorialTracker() = default;

    virtual const std::string& TutorialId() const = 0;
    virtual void TutorialId(const std::string& value) = 0;
    virtual TutorialType Type() const = 0;
    virtual bool IsActive() const = 0;
    // Writing starts the delayed activation.
    virtual void IsActive(bool value) = 0;
    virtual float Delay() const = 0;
    virtual void Delay(float value) = 0;
    // The tracker's object is a UI element (it has a rect transform).
    virtual bool IsUIElement() const = 0;
    // Raised when the delay after activation has run out.
    virtual platform::Signal<>& OnActivate() = 0;
    // The watched component.
    virtual platform::Component* Component() const = 0;
    // Completes the tracked action; nothing unless active with the delay run out.
    virtual void Complete() = 0;
    virtual platform::Signal<>& OnComplete() = 0;
    // The drawing order of the tracker's object (a UI element gets a canvas of its own for it).
    virtual int32_t SortingOrder() = 0;
    virtual void SortingOrder(int32_t value) = 0;
    // The name of the watched component's object (for the manager's lists and log lines).
    virtual std::string ObjectName() const = 0;
};

} // namespace game
