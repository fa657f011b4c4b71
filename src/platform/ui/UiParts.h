// UiParts: the UI components of a game object (rectangle, canvas, groups, graphics, layout), looked up
// once for each change of its component list instead of by a cast over its components at every use.
#pragma once

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"

#include <typeinfo>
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
    // The reference stays good until Trim.
    static const UiParts& Of(const GameObject& object);
    // Forgets every object's parts when the cache grew large (called between frames, when no parts
    // are in use).
    static void Trim();
};

} // namespace platform
