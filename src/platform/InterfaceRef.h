// InterfaceRef: a reference to an object through one of its interfaces; empty once the object, when
// it is a component, has been destroyed. An object that is no component must outlive its user.
#pragma once

#include "platform/Component.h"

#include <memory>

namespace platform
{

template <typename I> class InterfaceRef
{
public:
    InterfaceRef() = default;
    InterfaceRef(I* view) : ptr(view)
    {
        if (auto* component = dynamic_cast<Component*>(view))
        {
            token = component->LifeToken();
            tracked = true;
        }
    }
    I* get() const { return tracked && token.expired() ? nullptr : ptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    I* ptr = nullptr;
    std::weak_ptr<void> token;
    bool tracked = false;
};

} // namespace platform
