/*
 * Binds a component's listeners to the touch system once, later Connect calls returning early;
 * Disconnect runs the removers only while that system still lives.
 */
#include "ui/input/TouchSystemLink.h"

#include "ui/input/TouchAndClickHandlerSystem.h"

namespace KelmGames::UI
{

TouchAndClickHandlerSystem* TouchSystemLink::Connect()
{
    if (auto* s = system.get())
        return s;
    auto* s = TouchAndClickHandlerSystem::Instance();
    if (!s)
        return nullptr;
    system = s;
    undo = bind(*s);
    return s;
}

void TouchSystemLink::Disconnect()
{
    if (system.get())
        for (auto& u : undo)
            u();
    undo.clear();
    system = {};
}

} // namespace KelmGames::UI
