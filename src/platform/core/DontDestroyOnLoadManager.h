// DontDestroyOnLoadManager: makes objects persistent across scene changes and remembers them,
// so that they can all be destroyed at once.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

#include <vector>

namespace platform
{

class DontDestroyOnLoadManager
{
public:
    static void DontDestroyOnLoadd(platform::GameObject* object);
    static void DontDestroyOnLoadd(platform::Component* component);
    // Destroys every recorded object that still exists, then forgets them all.
    static void DestroyAll();
    static int Count();
};

} // namespace platform
