// TouchSystemLink: a component's listeners on the touch system, added once the system exists (it may wake
// after the component: call Connect from OnEnable and Start) and removed on Disconnect.
#pragma once

#include "platform/Component.h"

#include <functional>
#include <vector>

namespace KelmGames::UI
{

class TouchAndClickHandlerSystem;

class TouchSystemLink
{
public:
    // Adds the listeners to the system and returns how to remove each.
    using Bind = std::function<std::vector<std::function<void()>>(TouchAndClickHandlerSystem&)>;

    explicit TouchSystemLink(Bind bind) : bind(std::move(bind)) {}
    TouchSystemLink(const TouchSystemLink&) = delete;
    TouchSystemLink& operator=(const TouchSystemLink&) = delete;
    ~TouchSystemLink() { Disconnect(); }

    // The system, connected now if it was not yet; nullptr while there is none.
    TouchAndClickHandlerSystem* Connect();
    void Disconnect();
    TouchAndClickHandlerSystem* System() const { return system.get(); }

private:
    Bind bind;
    platform::Ref<TouchAndClickHandlerSystem> system;
    std::vector<std::function<void()>> undo;
};

} // namespace KelmGames::UI
