// Canvas (a root of UI drawing with its sorting order and the 1920×1080 reference resolution scaled to
// fit the window, centred, letterboxed), CanvasGroup (alpha, interactable, blocks pointer hits), RectMask2D
// (clips its children) and Screen (the window size in pixels).
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Letterbox.h"

namespace platform
{

class Screen
{
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

class Canvas : public Component
{
public:
    static constexpr float referenceWidth = 1920.0f;
    static constexpr float referenceHeight = 1080.0f;

    int sortingOrder = 0;
    // A nested canvas with this set is drawn (and hit) in its own sorting slot.
    bool overrideSorting = false;

    // The canvas above this one, or null for a root canvas.
    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    // The order this canvas is drawn in: its own when root or overriding, else its parent's.
    int EffectiveSortingOrder() const;

    // Pixels per reference unit: the reference resolution fits the window on both axes, times the UI
    // scale.
    static float ScaleFactor();
    // The root canvases' size in canvas units: 1920×1080 at the UI scale 1 whatever the window's shape
    // (the window's spare side is left as bars); a larger UI scale makes it smaller.
    static Vector2 CanvasSize();
    // Where the root canvases lie in the window now (centred, scaled to fit).
    static Letterbox Placement();
    // The player's UI scale (1: the reference resolution fits the window); held within [0.5, 2].
    static float UiScale();
    static void SetUiScale(float value);
};

class CanvasGroup : public Component
{
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the groups above this one from applying.
    bool ignoreParentGroups = false;
};

// Children are drawn and hit only inside this element's rectangle.
class RectMask2D : public Component
{
};

// The combined effect of the canvas groups on an object and its ancestors.
struct GroupState
{
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
class GameObject;
GroupState CombinedGroupState(const GameObject* object);

} // namespace platform
