/*
 * Sizes an element so that, once scaled, it covers its parent exactly: Scale picks the factor and
 * Apply divides the parent's size by it. Apply repeats every late update, so changes of window, UI
 * scale or content are picked up without any notification.
 */
#include "platform/ui/CanvasFit.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform
{

float CanvasFit::Scale() const
{
    auto* rt = gameObject()->GetComponent<RectTransform>();
    auto* parent = rt ? rt->parentRect() : nullptr;
    if (!parent)
        return 1.0f;
    // At UI scale 1.25 the canvas is 1536 wide; the factor 0.8 gives the element a layout width of
    // 1920 again.
    if (mode == Mode::Reference)
        return 1.0f / Canvas::UiScale();
    GameObject* fitted = content.get() ? content.get() : gameObject()->Find("Card");
    auto* crt = fitted ? fitted->GetComponent<RectTransform>() : nullptr;
    if (!crt)
        return 1.0f;
    Rect p = parent->rect();
    Vector2 need = crt->sizeDelta;
    float f = 1.0f;
    // With a parent 1536 wide, margin 16 and content 1880 wide this gives 1504 / 1880 = 0.8. A
    // size of zero or less sets no limit on its axis.
    if (need.x > 0)
        f = std::min(f, (p.width - 2 * margin) / need.x);
    if (need.y > 0)
        f = std::min(f, (p.height - 2 * margin) / need.y);
    // The lower bound also catches a parent smaller than its margins, and keeps Apply from
    // dividing by zero.
    return std::clamp(f, 0.05f, 1.0f);
}

void CanvasFit::Apply()
{
    auto* rt = gameObject()->GetComponent<RectTransform>();
    auto* parent = rt ? rt->parentRect() : nullptr;
    if (!parent)
        return;
    const float f = Scale();
    Rect p = parent->rect();
    Vector2 size{p.width / f, p.height / f};
    // Exact comparison works because unchanged inputs give the same floats again; the transform is
    // then left unwritten.
    if (rt->anchorMin.x == 0.5f && rt->anchorMin.y == 0.5f && rt->anchorMax.x == 0.5f &&
        rt->anchorMax.y == 0.5f && rt->sizeDelta.x == size.x && rt->sizeDelta.y == size.y &&
        rt->localScale.x == f && rt->localScale.y == f)
        return;
    rt->Place({0.5f, 0.5f}, {0, 0}, size, Vector2{0.5f, 0.5f});
    rt->localScale = {f, f, 1};
}

} // namespace platform
