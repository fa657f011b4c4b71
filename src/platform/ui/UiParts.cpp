#include "platform/ui/UiParts.h"

#include <unordered_map>

namespace platform
{
namespace
{
// What an object's component list was when its parts were found: each component's address, exact
// type and destroyed flag. A new component at a freed one's address has another type or is caught by
// the list's length; either way the parts are found again.
struct Seen
{
    const Component* component;
    const std::type_info* type;
    bool destroyed;
    bool operator==(const Seen&) const = default;
};

struct Entry
{
    std::vector<Seen> seen;
    UiParts parts;
};

std::unordered_map<const GameObject*, Entry>& Cache()
{
    static std::unordered_map<const GameObject*, Entry> cache;
    return cache;
}

bool Matches(const Entry& e, const std::vector<std::unique_ptr<Component>>& components)
{
    if (e.seen.size() != components.size())
        return false;
    for (size_t i = 0; i < components.size(); ++i)
    {
        const Component* c = components[i].get();
        const Seen& s = e.seen[i];
        if (s.component != c || s.type != &typeid(*c) || s.destroyed != c->IsDestroyed())
            return false;
    }
    return true;
}

void Find(Entry& e, const std::vector<std::unique_ptr<Component>>& components)
{
    e.seen.clear();
    e.parts = {};
    UiParts& p = e.parts;
    for (auto& owned : components)
    {
        Component* c = owned.get();
        e.seen.push_back({c, &typeid(*c), c->IsDestroyed()});
        if (c->IsDestroyed())
            continue;
        if (!p.rect)
            p.rect = dynamic_cast<RectTransform*>(c);
        if (!p.canvas)
            p.canvas = dynamic_cast<Canvas*>(c);
        if (!p.mask)
            p.mask = dynamic_cast<RectMask2D*>(c);
        if (!p.layoutElement)
            p.layoutElement = dynamic_cast<LayoutElement*>(c);
        if (!p.fitter)
            p.fitter = dynamic_cast<ContentSizeFitter*>(c);
        if (!p.shadow)
            p.shadow = dynamic_cast<Shadow*>(c);
        if (auto* g = dynamic_cast<CanvasGroup*>(c))
            p.groups.push_back(g);
        if (auto* g = dynamic_cast<Graphic*>(c))
            p.graphics.push_back(g);
        if (auto* g = dynamic_cast<LayoutGroup*>(c))
            p.layoutGroups.push_back(g);
        if (auto* lp = dynamic_cast<LayoutProvider*>(c))
            p.providers.push_back({c, lp});
    }
}
} // namespace

const UiParts& UiParts::Of(const GameObject& object)
{
    Entry& e = Cache()[&object];
    const auto& components = object.Components();
    if (!Matches(e, components))
        Find(e, components);
    return e.parts;
}

void UiParts::Trim()
{
    // Objects come and go (their entries stay until then); a cache that outgrows any scene starts again.
    if (Cache().size() > 50000)
        Cache().clear();
}

} // namespace platform
