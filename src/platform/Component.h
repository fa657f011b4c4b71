// Component: a behaviour owned by a GameObject, with the engine's lifecycle calls.
#pragma once

#include <memory>

namespace platform
{

class GameObject;

class Component
{
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return owner; }
    bool enabled() const { return enabledFlag; }
    // Enabling or disabling a live component calls OnEnable or OnDisable.
    void SetEnabled(bool value);
    // Enabled and on an object that is active in a loaded scene.
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed; }

    // A token that expires when this component is deleted (for weak references).
    std::weak_ptr<void> LifeToken() const { return lifeToken; }

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;

    GameObject* owner = nullptr;
    std::shared_ptr<int> lifeToken;
    bool enabledFlag = true;
    bool awoken = false;
    bool started = false;
    bool onEnableCalled = false; // OnEnable ran and OnDisable has not yet
    bool destroyed = false;      // destruction requested
};

// A weak reference to a component: empty once the component is deleted.
template <typename T> class Ref
{
public:
    Ref() = default;
    Ref(T* c) : ptr(c), token(c ? c->LifeToken() : std::weak_ptr<void>()) {}
    T* get() const { return token.expired() ? nullptr : ptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    T* ptr = nullptr;
    std::weak_ptr<void> token;
};

} // namespace platform
