/*
 * Keeps a tree of objects in which a parent owns its children and an object owns its components,
 * and turns changes to that tree into lifecycle calls. Activating, attaching and adopting all lead
 * to the cached live flag, and a change of that flag brings Awake, OnEnable or OnDisable.
 * Destruction goes in steps: mark the subtree, run its callbacks, detach it, then free it. Changes
 * that affect which components run, or in what order, also raise a shared version number.
 */
#include "platform/GameObject.h"

#include "platform/Dispatcher.h"
#include "platform/SceneManager.h"

#include <algorithm>

namespace platform
{
namespace
{
// Engine reuses its list of live components while this number stays the same, so code that alters
// the tree or an enabled state must call TreeChanged, or the frame loop works from an old list.
uint64_t treeVersion = 1;
} // namespace

uint64_t GameObject::TreeVersion()
{
    return treeVersion;
}

void GameObject::TreeChanged()
{
    ++treeVersion;
}

// The value 0 is never read; only the token's lifetime counts. The component holds the one shared
// reference, so weak copies expire when it is deleted.
Component::Component() : lifeToken(std::make_shared<int>(0)) {}
Component::~Component() = default;

void Component::SetEnabled(bool value)
{
    if (enabledFlag == value)
        return;
    enabledFlag = value;
    GameObject::TreeChanged();
    // The flag is already stored, so RefreshLive can act on it if the object goes live later.
    if (!owner || !owner->activeInHierarchy() || destroyed)
        return;
    if (value && !onEnableCalled)
    {
        // Set before the call, so that an OnEnable that disables its own component still gets the
        // matching OnDisable.
        onEnableCalled = true;
        OnEnable();
    }
    else if (!value && onEnableCalled)
    {
        onEnableCalled = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const
{
    return enabledFlag && !destroyed && owner && owner->activeInHierarchy();
}

GameObject::GameObject(std::string objectName)
    : name(std::move(objectName)), lifeToken(std::make_shared<int>(0))
{
}

// Calls neither OnDisable nor OnDestroy itself; RunDestroyCallbacks has to run beforehand for
// components that need them.
GameObject::~GameObject()
{
    // Children go first so that no child outlives its parent's components.
    TreeChanged();
    childObjects.clear();
    components.clear();
}

void GameObject::SetActive(bool value)
{
    if (activeFlag == value)
        return;
    activeFlag = value;
    TreeChanged();
    RefreshLive();
}

GameObject* GameObject::Root()
{
    GameObject* o = this;
    while (o->parentObject)
        o = o->parentObject;
    return o;
}

void GameObject::SetScene(Scene* s)
{
    owningScene = s;
    for (auto& ch : childObjects)
        ch->SetScene(s);
}

// Recomputes the live flag from the parent's (or, for a root, from whether its scene is loaded)
// and passes a change down the subtree. A button with its own active flag set under an inactive
// panel is not live, and goes live with the panel without being touched itself.
void GameObject::RefreshLive()
{
    bool parentLive = parentObject ? parentObject->live : (owningScene && owningScene->IsLoaded());
    bool shouldBeLive = parentLive && activeFlag && !destroyRequested;
    if (shouldBeLive == live)
    {
        // Children may still differ (a child attached under a live parent).
        if (live)
            for (size_t i = 0; i < childObjects.size(); ++i)
                childObjects[i]->RefreshLive();
        return;
    }
    // Stored before any callback, because the children read it from their parent and a callback
    // may call SetActive and re-enter this method.
    live = shouldBeLive;
    TreeChanged();
    if (live)
    {
        // Index loops: a lifecycle call may add components or children.
        for (size_t i = 0; i < components.size(); ++i)
        {
            Component* c = components[i].get();
            if (c->destroyed)
                continue;
            if (!c->awoken)
            {
                c->awoken = true;
                c->Awake();
                if (!live)
                    return; // Awake deactivated the object
            }
            // A component added by an earlier Awake was already enabled by Attach, and this check
            // keeps the loop from enabling it twice.
            if (c->enabledFlag && !c->onEnableCalled && live)
            {
                c->onEnableCalled = true;
                c->OnEnable();
            }
        }
        for (size_t i = 0; i < childObjects.size() && live; ++i)
            childObjects[i]->RefreshLive();
    }
    else
    {
        for (size_t i = 0; i < components.size(); ++i)
        {
            Component* c = components[i].get();
            if (c->onEnableCalled)
            {
                c->onEnableCalled = false;
                c->OnDisable();
            }
        }
        for (size_t i = 0; i < childObjects.size(); ++i)
            childObjects[i]->RefreshLive();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component* c = component.get();
    c->owner = this;
    components.push_back(std::move(component));
    ComponentsChanged();
    // On an object that is not live the component is only stored; RefreshLive wakes it when the
    // object goes live.
    if (live)
    {
        c->awoken = true;
        c->Awake();
        // Everything is checked again because Awake may have deactivated the object, or disabled
        // or destroyed the component.
        if (live && c->enabledFlag && !c->onEnableCalled && !c->destroyed)
        {
            c->onEnableCalled = true;
            c->OnEnable();
        }
    }
}

GameObject* GameObject::AddChild(std::string childName)
{
    return AdoptChild(std::make_unique<GameObject>(std::move(childName)));
}

GameObject* GameObject::AdoptChild(std::unique_ptr<GameObject> child)
{
    GameObject* raw = child.get();
    raw->parentObject = this;
    // Scene and parent must be in place before RefreshLive, which derives the live flag from them
    // and may run callbacks that look at either.
    raw->SetScene(owningScene);
    childObjects.push_back(std::move(child));
    TreeChanged();
    raw->RefreshLive();
    return raw;
}

// Hands ownership to the caller, so dropping the result deletes the object. The live flag stays as
// it was until the object is adopted again, which is why a move between two live parents calls no
// OnDisable or OnEnable.
std::unique_ptr<GameObject> GameObject::Detach()
{
    TreeChanged();
    if (parentObject)
    {
        auto& siblings = parentObject->childObjects;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
        if (it == siblings.end())
            return nullptr;
        // Ownership is taken out first, since erasing a filled slot would delete this object.
        auto owned = std::move(*it);
        siblings.erase(it);
        parentObject = nullptr;
        return owned;
    }
    if (owningScene)
        return owningScene->TakeRoot(this);
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent)
{
    if (newParent == parentObject || newParent == this)
        return;
    // With A above B above C, moving A under C walks C, B, A and stops there.
    for (GameObject* p = newParent; p; p = p->parentObject)
        if (p == this)
            return; // would make a cycle
    // Read while the old parents are still linked. An object at 5 under a parent at 10 is at 15 in
    // the world, and under a new parent at 12 it ends with a local position of 3.
    Vector3 world = position();
    Scene* target = newParent ? newParent->owningScene : owningScene;
    auto owned = Detach();
    if (!owned)
        return;
    if (newParent)
        newParent->AdoptChild(std::move(owned));
    else if (target)
    {
        target->AdoptRoot(std::move(owned));
    }
    SetPosition(world);
}

int GameObject::SiblingIndex() const
{
    const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parentObject)
        list = &parentObject->childObjects;
    else if (owningScene)
        list = &owningScene->Roots();
    if (!list)
        return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

// Reorders children of a parent only; a root keeps its place.
void GameObject::SetSiblingIndex(int index)
{
    if (!parentObject)
        return;
    auto& list = parentObject->childObjects;
    int current = SiblingIndex();
    // Out-of-range positions go to the nearest end: with four children, 9 becomes 3 and -2 becomes
    // 0.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (current == index)
        return;
    auto owned = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    // The index counts after the removal, so it is the final position: moving A to 2 in A, B, C, D
    // gives B, C, A, D.
    list.insert(list.begin() + index, std::move(owned));
    TreeChanged();
}

void GameObject::SetAsLastSibling()
{
    if (parentObject)
        SetSiblingIndex(static_cast<int>(parentObject->childObjects.size()) - 1);
}

void GameObject::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

// Sums the offsets up to the root; rotation and scale play no part.
Vector3 GameObject::position() const
{
    Vector3 p = localPosition;
    for (GameObject* o = parentObject; o; o = o->parentObject)
        p = p + o->localPosition;
    return p;
}

void GameObject::SetPosition(Vector3 world)
{
    Vector3 parentWorld = parentObject ? parentObject->position() : Vector3{};
    localPosition = world - parentWorld;
}

// Follows the path one level at a time, so "Panel/Button" needs Panel as a direct child. The first
// match at a level is kept, with no return to a later sibling of the same name.
GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* o = this;
    while (!path.empty() && o)
    {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : o->childObjects)
            if (ch->name == part && !ch->destroyRequested)
            {
                next = ch.get();
                break;
            }
        o = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path leaves the search at this object, which counts as not found.
    return const_cast<GameObject*>(o == this ? nullptr : o);
}

// Searches depth first, so a match deep under the first child wins over a direct second child.
GameObject* GameObject::FindDeep(std::string_view childName) const
{
    for (auto& ch : childObjects)
    {
        if (ch->name == childName && !ch->destroyRequested)
            return ch.get();
        if (auto* found = ch->FindDeep(childName))
            return found;
    }
    return nullptr;
}

std::string GameObject::Path() const
{
    std::string p = name;
    for (GameObject* o = parentObject; o; o = o->parentObject)
        p = o->name + "/" + p;
    return p;
}

void GameObject::ForEach(const std::function<void(GameObject&)>& fn)
{
    fn(*this);
    // Indexed, so that children appended by the function are visited too.
    for (size_t i = 0; i < childObjects.size(); ++i)
        childObjects[i]->ForEach(fn);
}

// Only sets flags: the subtree stops counting as enabled and is skipped by Find, but stays in
// memory and gets no callback yet.
void GameObject::MarkDestroyed()
{
    destroyRequested = true;
    for (auto& c : components)
        c->destroyed = true;
    ComponentsChanged();
    for (auto& ch : childObjects)
        ch->MarkDestroyed();
}

void GameObject::RunDestroyCallbacks()
{
    for (size_t i = 0; i < components.size(); ++i)
    {
        Component* c = components[i].get();
        if (c->onEnableCalled)
        {
            c->onEnableCalled = false;
            c->OnDisable();
        }
    }
    // Cleared between the two passes, so each component here is disabled before the first
    // OnDestroy, and one attached during OnDestroy is not woken.
    live = false;
    TreeChanged();
    for (size_t i = 0; i < components.size(); ++i)
    {
        Component* c = components[i].get();
        // A component that was never awoken gets no OnDestroy, and clearing the flag keeps a
        // second run from repeating the call.
        if (c->awoken)
        {
            c->awoken = false;
            c->OnDestroy();
        }
    }
    for (size_t i = 0; i < childObjects.size(); ++i)
        childObjects[i]->RunDestroyCallbacks();
}

void Destroy(GameObject* object)
{
    if (object)
        SceneManager::QueueDestroy(object);
}

void Destroy(Component* component)
{
    if (component)
        SceneManager::QueueDestroy(component);
}

void Destroy(GameObject* object, float seconds)
{
    if (!object)
        return;
    // The object may be deleted before the timer is due, so the action holds a reference it can
    // test instead of the raw pointer.
    ObjectRef ref(object);
    Dispatcher::AddGameTimer(seconds,
                             [ref]()
                             {
                                 if (auto* o = ref.get())
                                     SceneManager::QueueDestroy(o);
                             });
}

void DestroyImmediate(GameObject* object)
{
    if (!object)
        return;
    object->MarkDestroyed();
    // Runs while the object is still attached, so callbacks can reach its parent and scene.
    // Pointers to the object or its descendants dangle once it is freed below.
    object->RunDestroyCallbacks();
    auto owned = object->Detach();
    owned.reset();
}

} // namespace platform
