/*
 * Sorts an object's components by type into a UiParts record that is stored on the object itself.
 * UiParts::Of calls this when there is no record yet or its version differs from that of the
 * component list.
 */
#include "platform/ui/UiParts.h"

namespace platform
{

const UiParts& UiParts::Find(const GameObject& object)
{
    auto* kept = dynamic_cast<Kept*>(object.Derived());
    if (!kept)
    {
        auto made = std::make_unique<Kept>();
        kept = made.get();
        // The object takes ownership here; kept stays usable because moving the unique_ptr does
        // not move the record.
        object.SetDerived(std::move(made));
    }
    // Found again in place, so that references handed out earlier stay good.
    kept->version = object.ComponentsVersion();
    UiParts& p = kept->parts;
    // Emptied first, since the old pointers may belong to components that are gone.
    p = {};
    for (auto& owned : object.Components())
    {
        Component* c = owned.get();
        if (c->IsDestroyed())
            continue;
        // These tests are not exclusive, as one component can be several things: a Text lands in
        // both graphics and providers. The null checks keep the first of a kind.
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
    return p;
}

} // namespace platform
