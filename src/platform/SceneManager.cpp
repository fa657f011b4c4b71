/*
 * Keeps one active scene, replaced at each load, and one persistent scene that outlives loads;
 * both own their root objects. LoadScene only notes a name, and ProcessPendingLoad later hands it
 * to LoadSceneNow, which tears down the old scene, runs the builder, tells the listeners and wakes
 * the new scene. Destruction is queued in the same way and carried out by ProcessDestroyQueue. The
 * queues, builders and scenes share one static state, and changes to the root lists are announced
 * through GameObject::TreeChanged.
 */
#include "platform/SceneManager.h"

#include "platform/Log.h"

#include <algorithm>

namespace platform
{
namespace
{
// A queued component may be deleted before its turn comes, so token has to be tested before ptr is
// followed.
struct ComponentRef
{
    Component* ptr;
    std::weak_ptr<void> token;
};

struct SceneState
{
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    // Empty means that no load is waiting.
    std::string pendingLoad;
    std::vector<ObjectRef> destroyQueue;
    std::vector<ComponentRef> componentDestroyQueue;
    Signal<const std::string&, const std::string&> sceneChanged;
    uint64_t loads = 0;
};

SceneState& State()
{
    static SceneState s;
    return s;
}
} // namespace

Scene::~Scene()
{
    // Deleting a scene without lifecycle calls; SceneManager runs them first when unloading.
    GameObject::TreeChanged();
    roots.clear();
}

GameObject* Scene::CreateObject(std::string objectName)
{
    return AdoptRoot(std::make_unique<GameObject>(std::move(objectName)));
}

GameObject* Scene::AdoptRoot(std::unique_ptr<GameObject> object)
{
    // Moving the unique_ptr into the list does not move the object, so this pointer stays valid
    // when the list grows.
    GameObject* raw = object.get();
    raw->parentObject = nullptr;
    raw->SetScene(this);
    roots.push_back(std::move(object));
    GameObject::TreeChanged();
    raw->RefreshLive();
    return raw;
}

GameObject* Scene::FindRoot(std::string_view objectName) const
{
    // A destroyed root can still be in the list, so it is skipped; among equal names the earliest
    // in the list wins.
    for (auto& r : roots)
        if (r->name == objectName && !r->IsDestroyed())
            return r.get();
    return nullptr;
}

void Scene::SetLoaded(bool value)
{
    if (loaded == value)
        return;
    loaded = value;
    GameObject::TreeChanged();
    // Walk a snapshot: a root may move to the persistent scene (or be destroyed) while it wakes,
    // which would shift the list under an index walk and leave the next root asleep.
    std::vector<ObjectRef> snapshot;
    snapshot.reserve(roots.size());
    for (auto& root : roots)
        snapshot.emplace_back(root.get());
    for (auto& ref : snapshot)
        if (GameObject* root = ref.get())
            root->RefreshLive();
    // Roots made while the others woke.
    for (size_t i = 0; i < roots.size(); ++i)
        roots[i]->RefreshLive();
}

// Hands ownership to the caller, or null when the object is not a root of this scene. The object
// is then in no scene until the caller gives it one.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object)
{
    auto it = std::find_if(roots.begin(), roots.end(), [object](auto& p) { return p.get() == object; });
    if (it == roots.end())
        return nullptr;
    auto owned = std::move(*it);
    roots.erase(it);
    GameObject::TreeChanged();
    owned->owningScene = nullptr;
    return owned;
}

void SceneManager::RegisterScene(const std::string& name, Builder builder)
{
    State().builders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name)
{
    return State().builders.count(name) > 0;
}

bool SceneManager::LoadScene(const std::string& name)
{
    if (!HasScene(name))
    {
        Log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
        return false;
    }
    // There is room for one request: LoadScene("A") followed by LoadScene("B") before the next
    // ProcessPendingLoad loads only B. True means accepted, not loaded.
    State().pendingLoad = name;
    return true;
}

void SceneManager::UnloadActive()
{
    auto& s = State();
    if (!s.active)
        return;
    // Every object of the old scene gets OnDisable and OnDestroy before it is deleted.
    for (auto& root : s.active->roots)
    {
        // The callbacks run while the old scene is still the active one, and nothing is deleted
        // until the last root has had its turn, so an OnDestroy can still reach the scene's other
        // objects.
        root->MarkDestroyed();
        root->RunDestroyCallbacks();
    }
    s.active.reset();
    GameObject::TreeChanged();
}

bool SceneManager::LoadSceneNow(const std::string& name)
{
    auto& s = State();
    auto it = s.builders.find(name);
    // Checked before anything is unloaded, so an unknown name leaves the current scene running.
    if (it == s.builders.end())
    {
        Log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
        return false;
    }
    // Copied because the old scene's name goes away with it; it is empty on the first load.
    std::string oldName = s.active ? s.active->name : std::string();
    UnloadActive();
    s.active = std::make_unique<Scene>(name);
    GameObject::TreeChanged();
    ++s.loads;
    // A listener may load yet another scene during the signal. This pointer is compared with
    // s.active afterwards, so that only a scene that is still active is woken.
    Scene* scene = s.active.get();
    auto builder = it->second; // a builder may register scenes
    builder(*scene);
    // Listeners (persistent objects) hear of the change before the new scene wakes, so that the
    // new scene's own components never receive the change that created them.
    s.sceneChanged.Raise(oldName, name);
    // Wake the whole scene only once it is built, so Awake can find every object.
    if (s.active.get() == scene)
        scene->SetLoaded(true);
    return true;
}

Scene* SceneManager::ActiveScene()
{
    return State().active.get();
}

std::string SceneManager::ActiveSceneName()
{
    return State().active ? State().active->name : std::string();
}

Scene& SceneManager::PersistentScene()
{
    auto& s = State();
    // Made on first use and marked loaded while still empty, so objects adopted later meet a scene
    // that is already loaded. After Reset the next call makes a new one.
    if (!s.persistent)
    {
        s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        GameObject::TreeChanged();
        s.persistent->SetLoaded(true);
    }
    return *s.persistent;
}

void SceneManager::DontDestroyOnLoad(GameObject* object)
{
    if (!object)
        return;
    // The whole tree moves: a call on a child takes its root and everything below it along.
    GameObject* root = object->Root();
    Scene& persistent = PersistentScene();
    if (root->owningScene == &persistent)
        return;
    if (!root->owningScene)
    {
        Log::Warning("DontDestroyOnLoad called on '{}', which is in no scene", root->name);
        return;
    }
    // Moving keeps the object live when both scenes are loaded: no lifecycle calls happen.
    auto owned = root->owningScene->TakeRoot(root);
    GameObject* raw = owned.get();
    raw->SetScene(&persistent);
    persistent.roots.push_back(std::move(owned));
    GameObject::TreeChanged();
    raw->RefreshLive();
}

Signal<const std::string&, const std::string&>& SceneManager::activeSceneChanged()
{
    return State().sceneChanged;
}

uint64_t SceneManager::loadCount()
{
    return State().loads;
}

GameObject* SceneManager::CreateObject(std::string name)
{
    auto& s = State();
    // With no active scene the object goes to the persistent scene and so outlives later loads.
    // While a builder runs, the new scene is already the active one and receives the object.
    Scene& target = s.active ? *s.active : PersistentScene();
    return target.CreateObject(std::move(name));
}

GameObject* SceneManager::Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent,
                                      std::string name)
{
    auto object = std::make_unique<GameObject>(std::move(name));
    // The template fills the object before it is adopted, so RefreshLive first sees it complete.
    if (objectTemplate)
        objectTemplate(*object);
    if (parent)
        return parent->AdoptChild(std::move(object));
    auto& s = State();
    Scene& target = s.active ? *s.active : PersistentScene();
    return target.AdoptRoot(std::move(object));
}

void SceneManager::ForEachRoot(const std::function<void(GameObject&)>& fn)
{
    auto& s = State();
    // Both pointers are taken before the walk, so fn must not load or unload a scene.
    for (Scene* scene : {s.active.get(), s.persistent.get()})
    {
        if (!scene)
            continue;
        // Walked by index with the size read anew, so fn may add roots and these are visited too.
        // Removing a root during the walk would shift the next one out of the visit.
        for (size_t i = 0; i < scene->roots.size(); ++i)
            fn(*scene->roots[i]);
    }
}

GameObject* SceneManager::FindWithTag(std::string_view tag)
{
    GameObject* found = nullptr;
    ForEachRoot(
        [&](GameObject& root)
        {
            // ForEachRoot cannot be stopped early, so the remaining roots are passed over and the
            // first match stands.
            if (found)
                return;
            root.ForEach(
                [&](GameObject& o)
                {
                    if (!found && o.activeInHierarchy() && o.tag == tag)
                        found = &o;
                });
        });
    return found;
}

GameObject* SceneManager::Find(std::string_view path)
{
    // "UI/Panel/Title" splits into the root name "UI" and "Panel/Title", which is looked up below
    // that root. Without a slash, head is the whole path.
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    GameObject* found = nullptr;
    ForEachRoot(
        [&](GameObject& root)
        {
            if (found || root.name != head || root.IsDestroyed())
                return;
            // When a root of the right name lacks the rest of the path, found stays null and the
            // next root of that name is tried.
            found = slash == std::string_view::npos ? &root : root.Find(path.substr(slash + 1));
        });
    // Only a plain name goes on to the deep search, so a root is preferred to a nested object of
    // the same name.
    if (found || slash != std::string_view::npos)
        return found;
    ForEachRoot(
        [&](GameObject& root)
        {
            if (!found)
                found = root.FindDeep(path);
        });
    return found;
}

void SceneManager::QueueDestroy(GameObject* object)
{
    State().destroyQueue.emplace_back(object);
}

void SceneManager::QueueDestroy(Component* component)
{
    // The component must not be null, since its token is fetched here.
    State().componentDestroyQueue.push_back({component, component->LifeToken()});
}

void SceneManager::ProcessDestroyQueue()
{
    auto& s = State();
    // Destruction may queue more destruction (OnDestroy destroying others): loop until empty.
    while (!s.destroyQueue.empty() || !s.componentDestroyQueue.empty())
    {
        // The list is taken out first, so callbacks that queue more add to a fresh list and not to
        // the one being walked.
        auto components = std::move(s.componentDestroyQueue);
        s.componentDestroyQueue.clear();
        for (auto& ref : components)
        {
            if (ref.token.expired())
                continue;
            Component* c = ref.ptr;
            GameObject* owner = c->owner;
            c->destroyed = true;
            if (owner)
                owner->ComponentsChanged();
            if (c->onEnableCalled)
            {
                // Cleared before the call, so that the flag no longer asks for a second OnDisable
                // if the callback leads back here.
                c->onEnableCalled = false;
                c->OnDisable();
            }
            // A component that never woke gets no OnDestroy.
            if (c->awoken)
            {
                c->awoken = false;
                c->OnDestroy();
            }
            if (owner)
            {
                // This deletes the component, so c must not be used afterwards; owner was read
                // earlier for that reason.
                std::erase_if(owner->components, [c](auto& p) { return p.get() == c; });
                owner->ComponentsChanged();
            }
        }
        // Taken after the components are done, so objects queued by their callbacks go in this
        // same round.
        auto objects = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        for (auto& ref : objects)
            if (auto* o = ref.get())
                DestroyImmediate(o);
    }
}

void SceneManager::ProcessPendingLoad()
{
    auto& s = State();
    if (s.pendingLoad.empty())
        return;
    std::string name = std::move(s.pendingLoad);
    // Cleared before the load, so a LoadScene called by a callback during it is kept for the next
    // ProcessPendingLoad.
    s.pendingLoad.clear();
    LoadSceneNow(name);
}

void SceneManager::Reset()
{
    auto& s = State();
    UnloadActive();
    if (s.persistent)
    {
        for (auto& root : s.persistent->roots)
        {
            root->MarkDestroyed();
            root->RunDestroyCallbacks();
        }
        s.persistent.reset();
        GameObject::TreeChanged();
    }
    // Emptied after the destroy callbacks, so whatever they queued or requested is dropped too.
    // Scenes and listeners have to be registered again afterwards.
    s.builders.clear();
    s.pendingLoad.clear();
    s.destroyQueue.clear();
    s.componentDestroyQueue.clear();
    s.sceneChanged.RemoveAll();
    s.loads = 0;
}

} // namespace platform
