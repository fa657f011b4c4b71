// The parts of the day-night look: IValueController (follows the fraction of the day) and
// IKeyController (follows a palette key), with the helper that finds them below an object.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace game
{

class IValueController
{
public:
    virtual ~IValueController() = default;
    virtual float Value() const = 0;
    virtual void SetValue(float value) = 0;
};

class IKeyController
{
public:
    virtual ~IKeyController() = default;
    virtual const std::string& Key() const = 0;
    virtual void SetKey(const std::string& key) = 0;
};

// The fractional part of a value: 1.25 → 0.25, -0.25 → 0.75.
inline float FractionalPart(float value)
{
    float f = value - std::floor(value);
    return f >= 1.0f ? 0.0f : f;
}

// Controllers of one kind on the components at or below an object, each with its component's life.
template <typename T> class ControllerList
{
public:
    void Fill(const platform::GameObject& root)
    {
        items.clear();
        std::vector<platform::Component*> components;
        root.GetComponentsInChildren<platform::Component>(components, true);
        for (auto* c : components)
            if (auto* t = dynamic_cast<T*>(c))
                items.push_back({c->LifeToken(), t});
    }
    bool empty() const { return items.empty(); }
    size_t size() const { return items.size(); }
    template <typename Fn> void ForEach(Fn fn) const
    {
        for (const auto& [life, item] : items)
            if (!life.expired())
                fn(*item);
    }

private:
    std::vector<std::pair<std::weak_ptr<void>, T*>> items;
};

} // namespace game
