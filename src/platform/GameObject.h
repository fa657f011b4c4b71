// GameObject: a named node of a scene with a tag, an active flag, children and owned components.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{

class Scene;

// Data that an engine subsystem derives from an object's component list (the UI keeps the object's
// rectangle, canvas and graphics there), kept with the object and made again when the list changes.
struct DerivedComponentData
{
    virtual ~DerivedComponentData() = default;
    uint64_t version = 0; // the object's ComponentsVersion when it was made
};

class GameObject
{
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    // Position relative to the parent (world units or canvas pixels, as the owner uses it).
    Vector3 localPosition;

    bool activeSelf() const { return activeFlag; }
    // Active itself, every ancestor active, and in a loaded scene.
    bool activeInHierarchy() const { return live; }
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyRequested; }

    GameObject* parent() const { return parentObject; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return childObjects; }
    size_t ChildCount() const { return childObjects.size(); }
    GameObject* Child(size_t index) const
    {
        return index < childObjects.size() ? childObjects[index].get() : nullptr;
    }
    Scene* scene() const { return owningScene; }
    GameObject* Root();

    // Creates a child object (live at once when this object is live).
    GameObject* AddChild(std::string childName);
    // Takes ownership of a detached object as the last child.
    GameObject* AdoptChild(std::unique_ptr<GameObject> child);
    // Moves this object under another parent (nullptr: to the root of its scene).
    void SetParent(GameObject* newParent);
    // Position among its siblings.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // World position: the sum of the local positions up to the root.
    Vector3 position() const;
    void SetPosition(Vector3 world);

    template <typename T, typename... Args> T* AddComponent(Args&&... args)
    {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <typename T> T* GetComponent() const
    {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed)
                return t;
        return nullptr;
    }

    template <typename T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed)
                out.push_back(t);
        return out;
    }

    // Depth first, this object included; skips inactive objects unless includeInactive.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeFlag)
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (auto& ch : childObjects)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !activeFlag)
            return;
        for (auto* t : GetComponents<T>())
            out.push_back(t);
        for (auto& ch : childObjects)
            ch->GetComponentsInChildren<T>(out, includeInactive);
    }

    template <typename T> T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->parentObject)
            if (auto* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // Changes whenever a component is added, flagged for destruction or removed.
    uint64_t ComponentsVersion() const { return componentsVersion; }
    // The derived data slot (see DerivedComponentData); null until a subsystem fills it.
    DerivedComponentData* Derived() const { return derived.get(); }
    void SetDerived(std::unique_ptr<DerivedComponentData> data) const { derived = std::move(data); }

    // A child by name ("a/b/c" walks down); nullptr when missing.
    GameObject* Find(std::string_view path) const;
    // The first descendant (depth first) with this name.
    GameObject* FindDeep(std::string_view childName) const;
    // Path of names from the scene root ("Canvas/Panel/Button").
    std::string Path() const;

    // Calls fn on this object and every descendant, depth first.
    void ForEach(const std::function<void(GameObject&)>& fn);

    std::weak_ptr<void> LifeToken() const { return lifeToken; }

    // Changes whenever an object or a component is added, removed, moved, switched on or off, or becomes
    // live or stops being live, in any scene: a list of the live components stays right while it holds.
    static uint64_t TreeVersion();
    static void TreeChanged();

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class Component;
    friend void DestroyImmediate(GameObject* object);

    void Attach(std::unique_ptr<Component> component);
    // Recomputes the live state of this subtree and runs Awake/OnEnable/OnDisable as it changes.
    void RefreshLive();
    void SetScene(Scene* s);
    std::unique_ptr<GameObject> Detach();
    void MarkDestroyed();
    void RunDestroyCallbacks();
    void ComponentsChanged()
    {
        ++componentsVersion;
        TreeChanged();
    }

    std::vector<std::unique_ptr<Component>> components;
    uint64_t componentsVersion = 1;
    mutable std::unique_ptr<DerivedComponentData> derived;
    std::vector<std::unique_ptr<GameObject>> childObjects;
    GameObject* parentObject = nullptr;
    Scene* owningScene = nullptr;
    std::shared_ptr<int> lifeToken;
    bool activeFlag = true;
    bool live = false;
    bool destroyRequested = false;
};

// Deferred destruction at the end of the frame (the object and its subtree; or one component).
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destruction after `seconds` of game time.
void Destroy(GameObject* object, float seconds);
// Destruction now: OnDisable and OnDestroy run before this returns.
void DestroyImmediate(GameObject* object);

// A weak reference to an object: empty once the object is deleted.
class ObjectRef
{
public:
    ObjectRef() = default;
    ObjectRef(GameObject* o) : ptr(o), token(o ? o->LifeToken() : std::weak_ptr<void>()) {}
    GameObject* get() const { return token.expired() ? nullptr : ptr; }
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    GameObject* ptr = nullptr;
    std::weak_ptr<void> token;
};

} // namespace platform
