// Singleton<T>: the one live instance of a component type in the loaded scenes, looked up on
// first use and cached until it is destroyed. Never creates an instance.
#pragma once

#include "platform/Component.h"
#include "platform/SceneManager.h"

#include <mutex>

namespace platform
{

template <typename T> class Singleton : public platform::Component
{
public:
    // The live instance of T, or nullptr.
    static T* Instance()
    {
        std::lock_guard guard(lock());
        T* current = cache().get();
        if (!current || current->IsDestroyed())
        {
            cache() = platform::Ref<T>(platform::SceneManager::FindFirst<T>());
            current = cache().get();
        }
        return current;
    }

private:
    static platform::Ref<T>& cache()
    {
        static platform::Ref<T> instance;
        return instance;
    }
    static std::mutex& lock()
    {
        static std::mutex m;
        return m;
    }
};

// Looks up the live instance of any component type the same way (types that are not Singletons).
template <typename T> T* FindInstance()
{
    return platform::SceneManager::FindFirst<T>();
}

} // namespace platform
