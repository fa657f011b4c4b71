// UiParts: the UI components of a game object (rectangle, canvas, groups, graphics, layout), found
// once for each change of its component list and kept with the object, instead of by a cast over
// its components at every use.
#pragma once

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"

#include <vector>

namespace platform
{

struct UiParts
{
    // The first of each kind not destroyed, as GetComponent finds it; null when there is none.
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    RectMask2D* mask = nullptr;
    LayoutElement* layoutElement = nullptr;
    ContentSizeFitter* fitter = nullptr;
    Shadow* shadow = nullptr;
    // Every one of each kind not destroyed, in component order, as GetComponents finds them.
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
    std::vector<LayoutGroup*> layoutGroups;
    struct Provider
    {
        Component* component;
        LayoutProvider* provider;
    };
    std::vector<Provider> providers;

    // The parts of an object, found again when its components (or their destroyed flags) changed.
    // The reference stays good while the object lives.
    static const UiParts& Of(const GameObject& object);

private:
    struct Kept;
    static const UiParts& Find(const GameObject& object);
};

struct UiParts::Kept : DerivedComponentData
{
    UiParts parts;
};

inline const UiParts& UiParts::Of(const GameObject& object)
{
    // The slot holds only UiParts::Kept: the UI is the one subsystem that fills it.
    if (DerivedComponentData* d = object.Derived(); d && d->version == object.ComponentsVersion())
        return static_cast<const Kept*>(d)->parts;
    return Find(object);
}

} // namespace platform
