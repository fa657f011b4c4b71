/*
 * Flattens the loaded scenes' UI into one list of items, which both drawing and hit testing read.
 * Collect walks each root depth first, handing matrix, alpha, clip and blocking state down by
 * value, and files graphics into slots that are then sorted and joined. DrawFrame sets the screen
 * size first, because the canvas placement depends on it, then collects, advances the tint fades
 * and draws. The list and the hidden fading graphics live in static storage that the next Collect
 * overwrites.
 */
#include "platform/ui/CanvasRenderer.h"

#include "platform/SceneManager.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HiddenSubtrees.h"
#include "platform/ui/UiParts.h"

#include <algorithm>
#include <cmath>

namespace platform
{
namespace
{
// One sorting layer: the graphics of a canvas together with those of nested canvases that do not
// override sorting, in walk order.
struct Slot
{
    int order;
    int sequence;
    std::vector<CanvasItem> items;
};

// The window box round a local rectangle under a matrix: left, top, right, bottom.
struct Box
{
    float x0, y0, x1, y1;
};
// All four corners are transformed because a rotation can make any of them the outermost one.
Box WindowBox(const Matrix2D& m, const Rect& r)
{
    const Vector2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                            m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x, r.y + r.height})};
    Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const Vector2& p : pts)
    {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

struct Walker
{
    // A nested canvas can grow this vector in the middle of a walk, so the walk passes a slot on
    // as an index, not as a pointer or reference.
    std::vector<Slot> slots;
    int sequence = 0;
    // Graphics under invisible groups whose tint is fading: the fade goes on while they are hidden.
    std::vector<Graphic*> hiddenFading;

    // parentSize: the parent's rectangle size when hasParentRect.
    void Walk(GameObject& o, const Matrix2D& parent, bool hasParentRect, Vector2 parentSize, float alpha,
              std::optional<RectI> clip, bool blocks, int slot)
    {
        if (!o.activeInHierarchy())
            return;
        const UiParts& parts = UiParts::Of(o);
        auto* rt = parts.rect;
        if (!rt)
            return; // not a UI element: nothing below it is drawn by canvases
        if (auto* canvas = parts.canvas; canvas && canvas->enabled())
        {
            // A root canvas arrives with slot -1 and needs a slot of its own even without
            // overrideSorting. A disabled canvas opens none, so its children stay in the slot they
            // came with, or are dropped if there is none.
            if (canvas->overrideSorting || slot < 0)
            {
                slots.push_back({canvas->sortingOrder, sequence++, {}});
                slot = static_cast<int>(slots.size()) - 1;
            }
        }
        if (slot < 0)
            return; // outside every canvas
        // Under a parent rectangle the matrix is built from the one handed down, which saves
        // climbing the ancestors again for each element.
        Matrix2D m = hasParentRect ? parent * rt->LocalMatrix() : rt->LocalToWindow();
        HiddenSubtrees::ApplyGroups(parts, alpha, blocks);
        // A closed panel draws and catches nothing: only its tint fades go on.
        if (const auto* fading = HiddenSubtrees::Skippable(o, alpha, blocks))
        {
            hiddenFading.insert(hiddenFading.end(), fading->begin(), fading->end());
            return;
        }
        Rect r = hasParentRect ? rt->RectWithin(parentSize) : rt->rect();
        const Shadow* shadow = parts.shadow && parts.shadow->enabled() ? parts.shadow : nullptr;
        for (auto* g : parts.graphics)
            if (g->enabled())
            {
                auto& items = slots[static_cast<size_t>(slot)].items;
                // The shadow goes in just before its graphic, so it lies beneath it. It is not
                // hittable, so the offset copy catches no pointer.
                if (shadow)
                    items.push_back(
                        {g, m * Matrix2D::Translate(shadow->effectDistance.x, shadow->effectDistance.y), r,
                         alpha, clip, false, shadow});
                items.push_back({g, m, r, alpha, clip, g->raycastTarget && blocks});
            }
        if (auto* mask = parts.mask; mask && mask->enabled())
        {
            // The clip is narrowed only after this element's own graphics were added, so a mask
            // cuts its children and not itself.
            Box b = WindowBox(m, r);
            // Rounds outwards to whole pixels: edges at 10.4 and 20.2 give x 10 and width 11, so
            // partly covered pixels stay inside. A rotated mask clips to its upright bounding box.
            RectI box{static_cast<int>(std::floor(b.x0)), static_cast<int>(std::floor(b.y0)),
                      static_cast<int>(std::ceil(b.x1) - std::floor(b.x0)),
                      static_cast<int>(std::ceil(b.y1) - std::floor(b.y0))};
            clip = clip ? RectI::Intersect(*clip, box) : box;
        }
        size_t count = o.ChildCount();
        for (size_t i = 0; i < count; ++i)
            if (GameObject* ch = o.Child(i))
                Walk(*ch, m, true, {r.width, r.height}, alpha, clip, blocks, slot);
    }
};

// Whether nothing an item draws can show inside its clip (a row scrolled far out of its list's view):
// its rectangle grown by the graphic's reach misses the clip.
bool OffItsClip(const CanvasItem& item)
{
    // Shadow items are kept, since the test below measures only the graphic's own reach.
    if (!item.clip || item.shadow)
        return false;
    float reach = item.graphic->DrawReach();
    // A negative reach means no bound to test against, so the item is drawn.
    if (reach < 0.0f)
        return false;
    const Rect& r = item.rect;
    // The reach is a share of the size: width 100 and reach 0.5 grow the box by 51 on both sides,
    // the extra unit being slack.
    float gx = r.width * reach + 1.0f, gy = r.height * reach + 1.0f;
    Box b = WindowBox(item.matrix, {r.x - gx, r.y - gy, r.width + 2 * gx, r.height + 2 * gy});
    const RectI& clip = *item.clip;
    return b.x1 < static_cast<float>(clip.x) || b.y1 < static_cast<float>(clip.y) ||
           b.x0 > static_cast<float>(clip.x + clip.w) || b.y0 > static_cast<float>(clip.y + clip.h);
}

std::vector<CanvasItem>& Items()
{
    static std::vector<CanvasItem> items;
    return items;
}

std::vector<Graphic*>& HiddenFading()
{
    static std::vector<Graphic*> graphics;
    return graphics;
}
} // namespace

Color CanvasRenderer::clearColor = Color::Hex(0x101418);
bool CanvasRenderer::drawingEnabled = true;

const std::vector<CanvasItem>& CanvasRenderer::Collect()
{
    Walker w;
    // Nothing is drawn or hit in the letterbox's bars.
    std::optional<RectI> canvasArea;
    // Without bars the area stays unset, and graphics outside any mask need no clip.
    if (Letterbox box = Canvas::Placement(); !box.FillsWindow(Screen::width(), Screen::height()))
        canvasArea = box.Pixels();
    SceneManager::ForEachRoot([&](GameObject& root)
                              { w.Walk(root, {}, false, {}, 1.0f, canvasArea, true, -1); });
    // The sort must be stable: canvases of equal order keep the order the walk met them in, so the
    // later one is on top.
    std::stable_sort(w.slots.begin(), w.slots.end(),
                     [](const Slot& a, const Slot& b) { return a.order < b.order; });
    auto& items = Items();
    items.clear();
    for (auto& s : w.slots)
        items.insert(items.end(), s.items.begin(), s.items.end());
    HiddenFading() = std::move(w.hiddenFading);
    return items;
}

void CanvasRenderer::DrawFrame()
{
    Renderer* r = Renderer::Current();
    if (!r)
        return;
    Screen::SetSize(r->OutputWidth(), r->OutputHeight());
    const auto& items = Collect();
    // Fades advance here and not in Collect, which hit testing also calls; otherwise they would
    // run faster than once a frame.
    for (Graphic* g : HiddenFading())
        g->AdvanceTint();
    if (!drawingEnabled)
    {
        for (auto& item : items)
            if (!item.shadow)
                item.graphic->AdvanceTint();
        return;
    }
    r->BeginFrame(clearColor);
    {
        DrawList list(*r);
        for (auto& item : items)
        {
            // Comes before the skip below, so a graphic scrolled out of view still finishes its
            // fade. Leaving out shadow items keeps a shadowed graphic from advancing twice.
            if (!item.shadow)
                item.graphic->AdvanceTint();
            if (item.alpha <= 0.0f || OffItsClip(item))
                continue;
            list.SetClip(item.clip);
            DrawContext ctx{list, item.matrix, item.rect, item.alpha};
            if (item.shadow)
                ctx.shadowColor = item.shadow->effectColor;
            item.graphic->Draw(ctx);
        }
        list.Flush();
        list.SetClip(std::nullopt);
    }
    r->EndFrame();
}

} // namespace platform
