/*
 * Keeps the window size and UI scale as shared values and derives from them how the reference
 * resolution maps to pixels. Placement ignores the UI scale; ScaleFactor multiplies by it and
 * CanvasSize divides by it, so the window area covered stays the same. Sorting order and group
 * state are worked out afresh on each call by climbing the parents.
 */
#include "platform/ui/Canvas.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

namespace platform
{
namespace
{
int screenWidth = 1920;
int screenHeight = 1080;
float uiScale = 1.0f;
} // namespace

int Screen::width()
{
    return screenWidth;
}
int Screen::height()
{
    return screenHeight;
}
void Screen::SetSize(int w, int h)
{
    screenWidth = std::max(1, w);
    screenHeight = std::max(1, h);
}

Canvas* Canvas::parentCanvas() const
{
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>())
            return c;
    return nullptr;
}

int Canvas::EffectiveSortingOrder() const
{
    if (overrideSorting || isRootCanvas())
        return sortingOrder;
    // The test above has ruled out a root canvas, so the parent is not null here.
    return parentCanvas()->EffectiveSortingOrder();
}

Letterbox Canvas::Placement()
{
    return Letterbox::Of(Screen::width(), Screen::height(), referenceWidth, referenceHeight);
}

float Canvas::ScaleFactor()
{
    return Placement().scale * uiScale;
}

float Canvas::UiScale()
{
    return uiScale;
}

void Canvas::SetUiScale(float value)
{
    // NaN and infinity fall back to 1; a finite 3 is held at 2, which makes CanvasSize 960×540.
    uiScale = std::isfinite(value) ? std::clamp(value, 0.5f, 2.0f) : 1.0f;
}

Vector2 Canvas::CanvasSize()
{
    return {referenceWidth / uiScale, referenceHeight / uiScale};
}

GroupState CombinedGroupState(const GameObject* object)
{
    GroupState state;
    for (const GameObject* o = object; o; o = o->parent())
    {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>())
        {
            if (!g->enabled())
                continue;
            // Alphas multiply, so 0.5 inside 0.5 gives 0.25, while a single false flag is enough
            // to switch the result off.
            state.alpha *= g->alpha;
            state.interactable = state.interactable && g->interactable;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop)
            break;
    }
    return state;
}

} // namespace platform
