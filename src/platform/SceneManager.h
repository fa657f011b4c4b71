// Scenes and the scene manager: scenes built by registered builders, one loaded at a time,
// persistent objects that survive a change, and lookup across the loaded objects.
#pragma once

#include "platform/GameObject.h"
#include "platform/Signal.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform
{

class Scene
{
public:
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string name;

    // A new root object of this scene.
    GameObject* CreateObject(std::string objectName);
    GameObject* AdoptRoot(std::unique_ptr<GameObject> object);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
    GameObject* FindRoot(std::string_view objectName) const;
    bool IsLoaded() const { return loaded; }

private:
    friend class SceneManager;
    friend class GameObject;

    void SetLoaded(bool value);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);

    std::vector<std::unique_ptr<GameObject>> roots;
    bool loaded = false;
};

// Fills a freshly made object: adds its components and children (a template of scene data).
using ObjectTemplate = std::function<void(GameObject&)>;

class SceneManager
{
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Loads the scene at the end of this frame; false when no such scene is registered.
    static bool LoadScene(const std::string& name);
    // Loads the scene now: the old scene's objects are destroyed (persistent ones stay), the new
    // scene is built, activeSceneChanged is raised, and then every new object wakes up.
    static bool LoadSceneNow(const std::string& name);
    static Scene* ActiveScene();
    static std::string ActiveSceneName();
    // The scene that holds persistent objects; always loaded.
    static Scene& PersistentScene();
    // Makes the object's root persistent across scene changes.
    static void DontDestroyOnLoad(GameObject* object);
    // Raised after a scene change with the old and the new scene's names.
    static Signal<const std::string&, const std::string&>& activeSceneChanged();
    // Scene loads since the start (or the last Reset): a change of it means the scene changed.
    static uint64_t loadCount();

    // A new root object in the active scene (the persistent scene when none is loaded).
    static GameObject* CreateObject(std::string name);
    // Builds a fresh object from a template under parent (the active scene's root when null).
    // The tree wakes up only once the template has filled it.
    static GameObject* Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent = nullptr,
                                   std::string name = "GameObject");

    // Calls fn on every root of the active scene, then of the persistent scene.
    static void ForEachRoot(const std::function<void(GameObject&)>& fn);
    // The first live object with this tag; nullptr when none.
    static GameObject* FindWithTag(std::string_view tag);
    // An object by path from a root ("MainCanvas/Panel"), or by name anywhere when no root matches.
    static GameObject* Find(std::string_view path);

    // The first enabled component of type T on a live object, active scene first.
    template <typename T> static T* FindFirst()
    {
        T* found = nullptr;
        ForEachRoot(
            [&](GameObject& root)
            {
                if (!found)
                    found = FindIn<T>(root);
            });
        return found;
    }

    template <typename T> static std::vector<T*> FindAll()
    {
        std::vector<T*> out;
        ForEachRoot([&](GameObject& root) { root.GetComponentsInChildren<T>(out, false); });
        std::erase_if(out, [](T* t) { return !t->isActiveAndEnabled(); });
        return out;
    }

    // Frame loop stages.
    static void QueueDestroy(GameObject* object);
    static void QueueDestroy(Component* component);
    static void ProcessDestroyQueue();
    static void ProcessPendingLoad();

    // Destroys every scene and persistent object and forgets the registered scenes (tests).
    static void Reset();

private:
    static void UnloadActive();

    template <typename T> static T* FindIn(GameObject& o)
    {
        if (!o.activeInHierarchy())
            return nullptr;
        for (auto& c : o.Components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled())
                return t;
        for (auto& ch : o.children())
            if (auto* t = FindIn<T>(*ch))
                return t;
        return nullptr;
    }
};

} // namespace platform
