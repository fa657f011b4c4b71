// PlayerInfoLoadedListener: a component's subscription to the player info system's "record loaded"
// signal, made lazily (the system may wake after the component) and dropped on disable.
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"
#include "state/PlayerInfoSystem.h"

#include <functional>
#include <utility>

namespace game
{

class PlayerInfoLoadedListener
{
public:
    explicit PlayerInfoLoadedListener(std::function<void(bool)> onLoaded) : handler(std::move(onLoaded)) {}
    PlayerInfoLoadedListener(const PlayerInfoLoadedListener&) = delete;
    PlayerInfoLoadedListener& operator=(const PlayerInfoLoadedListener&) = delete;
    ~PlayerInfoLoadedListener() { Stop(); }

    // Subscribes when not subscribed yet and a player info system exists (call from OnEnable and Start).
    void Listen()
    {
        if (system)
            return;
        auto* found = PlayerInfoSystem::Instance();
        if (!found)
            return;
        system = platform::Ref<PlayerInfoSystem>(found);
        id = found->OnPlayerInfoLoaded.Add([this](bool isLoaded) { handler(isLoaded); });
    }

    // Unsubscribes (call from OnDisable).
    void Stop()
    {
        if (auto* found = system.get())
            found->OnPlayerInfoLoaded.Remove(id);
        system = {};
        id = 0;
    }

private:
    std::function<void(bool)> handler;
    platform::Ref<PlayerInfoSystem> system;
    platform::ListenerId id = 0;
};

} // namespace game
