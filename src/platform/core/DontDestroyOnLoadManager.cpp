/*
 * Registers objects that are to survive scene loads and later destroys them together; the
 * references are kept in one static list that DestroyAll empties.
 */
#include "platform/core/DontDestroyOnLoadManager.h"

#include "platform/SceneManager.h"

namespace platform
{
namespace
{
std::vector<platform::ObjectRef>& Objects()
{
    static std::vector<platform::ObjectRef> ddolObjects;
    return ddolObjects;
}
} // namespace

void DontDestroyOnLoadManager::DontDestroyOnLoadd(platform::GameObject* object)
{
    if (!object)
        return;
    platform::SceneManager::DontDestroyOnLoad(object);
    Objects().emplace_back(object);
}

void DontDestroyOnLoadManager::DontDestroyOnLoadd(platform::Component* component)
{
    if (component)
        DontDestroyOnLoadd(component->gameObject());
}

void DontDestroyOnLoadManager::DestroyAll()
{
    for (auto& ref : Objects())
        if (auto* o = ref.get())
            platform::Destroy(o);
    Objects().clear();
}

int DontDestroyOnLoadManager::Count()
{
    // Counts entries, not live objects: one registered twice counts as 2, and one destroyed
    // elsewhere stays counted until DestroyAll.
    return static_cast<int>(Objects().size());
}

} // namespace platform
