/*
 * Measures and places UI children, and walks object trees to bring their layout up to date.
 * Rebuild goes from parent to child: it syncs an object's rectangle, lets its fitter resize it,
 * has its groups place the children, and only then descends, so each child starts from a final
 * parent size. Groups and fitters ask LayoutUtility for minimum, preferred and flexible sizes,
 * which come from the object's layout element or else its providers. RebuildShown also carries the
 * groups' alpha and hit blocking down, to leave out subtrees that cannot be seen.
 */
#include "platform/ui/Layout.h"

#include "platform/GameObject.h"
#include "platform/ui/HiddenSubtrees.h"
#include "platform/ui/UiParts.h"

#include <algorithm>
#include <cmath>

namespace platform
{

// Needs the child's own active flag, not its ancestors', so an inactive tree can still be
// measured. A disabled layout element cannot take its child out of the layout.
bool LayoutUtility::Participates(GameObject* child)
{
    if (!child->activeSelf())
        return false;
    const UiParts& parts = UiParts::Of(*child);
    if (!parts.rect)
        return false;
    auto* le = parts.layoutElement;
    return !(le && le->enabled() && le->ignoreLayout);
}

// Axis 0 is width and 1 height; kind 0 is minimum, 1 preferred and 2 flexible. A value of zero or
// more on an enabled layout element beats the providers; a negative one means unset and lets them
// answer.
float LayoutUtility::GetSize(RectTransform* element, int axis, int kind)
{
    GameObject* go = element->gameObject();
    const UiParts& parts = UiParts::Of(*go);
    auto* le = parts.layoutElement;
    if (le && le->enabled())
    {
        float v = kind == 0   ? (axis == 0 ? le->minWidth : le->minHeight)
                  : kind == 1 ? (axis == 0 ? le->preferredWidth : le->preferredHeight)
                              : (axis == 0 ? le->flexibleWidth : le->flexibleHeight);
        if (v >= 0)
        {
            // A preferred size of 50 with a minimum of 80 gives 80.
            if (kind == 1)
                return std::max(v, GetSize(element, axis, 0));
            return v;
        }
    }
    float best = kind == 2 ? 0.0f : 0.0f;
    bool any = false;
    // The largest answer among enabled providers wins. Negative answers mean none, and if nobody
    // answers the size is 0.
    for (auto [c, p] : parts.providers)
    {
        if (!c->enabled())
            continue;
        float v = kind == 0 ? p->MinSize(axis) : kind == 1 ? p->PreferredSize(axis) : p->FlexibleSize(axis);
        if (v >= 0)
        {
            best = std::max(best, v);
            any = true;
        }
    }
    if (kind == 1)
    {
        // Preferred is never below min.
        if (le && le->enabled())
        {
            // Reached when the element leaves its preferred size unset but may still set a
            // minimum. An unset, negative minimum changes nothing, as best is never below 0.
            float mn = axis == 0 ? le->minWidth : le->minHeight;
            best = std::max(best, mn);
        }
        return any ? best : std::max(best, 0.0f);
    }
    return best;
}

// Adds the children up along the group's direction and takes the largest across it. Three children
// of 20 with spacing 5 and padding 4 on both sides need 60 + 10 + 8 = 78 along, but 28 across.
float LayoutGroup::Total(int axis, int kind)
{
    int main = isVertical ? 1 : 0;
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float sum = 0;
    int count = 0;
    for (auto& ch : gameObject()->children())
    {
        if (!LayoutUtility::Participates(ch.get()))
            continue;
        auto* rt = UiParts::Of(*ch).rect;
        // Children the group does not control count with their present size, whichever kind is
        // asked for.
        float v =
            control ? LayoutUtility::GetSize(rt, axis, kind) : (axis == 0 ? rt->size().x : rt->size().y);
        if (axis == main)
            sum += v;
        else
            sum = std::max(sum, v);
        ++count;
    }
    if (axis == main && count > 1)
        sum += spacing * static_cast<float>(count - 1);
    return sum + pad;
}

float LayoutGroup::MinSize(int axis)
{
    return Total(axis, 0);
}
float LayoutGroup::PreferredSize(int axis)
{
    // A provider may prefer less than its own minimum, so the two totals are compared here.
    return std::max(Total(axis, 1), Total(axis, 0));
}

void LayoutGroup::SetLayout()
{
    if (auto* self = UiParts::Of(*gameObject()).rect)
        SetLayout(self->size());
}

void LayoutGroup::SetLayout(Vector2 size)
{
    auto* self = UiParts::Of(*gameObject()).rect;
    if (!self)
        return;
    // Each child's rectangle from the group's size, as rect() would find it by working its way up.
    auto sizeOf = [size](const RectTransform* rt)
    {
        Rect r = rt->RectWithin(size);
        return Vector2{r.width, r.height};
    };
    std::vector<RectTransform*> kids;
    for (auto& ch : gameObject()->children())
        if (LayoutUtility::Participates(ch.get()))
            kids.push_back(UiParts::Of(*ch).rect);
    if (kids.empty())
        return;

    // UpperLeft falls to the default case and keeps both at 0.
    float alignX = 0, alignY = 0; // 0 start (left/top), 0.5 middle, 1 end
    switch (childAlignment)
    {
    case TextAnchor::UpperCenter:
        alignX = 0.5f;
        break;
    case TextAnchor::UpperRight:
        alignX = 1;
        break;
    case TextAnchor::MiddleLeft:
        alignY = 0.5f;
        break;
    case TextAnchor::MiddleCenter:
        alignX = 0.5f;
        alignY = 0.5f;
        break;
    case TextAnchor::MiddleRight:
        alignX = 1;
        alignY = 0.5f;
        break;
    case TextAnchor::LowerLeft:
        alignY = 1;
        break;
    case TextAnchor::LowerCenter:
        alignX = 0.5f;
        alignY = 1;
        break;
    case TextAnchor::LowerRight:
        alignX = 1;
        alignY = 1;
        break;
    default:
        break;
    }

    // Widths are written to the children before the second pass asks for heights, so a height that
    // depends on the width is measured with the new one.
    for (int axis = 0; axis < 2; ++axis)
    {
        bool control = axis == 0 ? childControlWidth : childControlHeight;
        bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        float inner =
            axis == 0 ? size.x - padding.left - padding.right : size.y - padding.top - padding.bottom;
        float startPad = axis == 0 ? padding.left : padding.top;
        float align = axis == 0 ? alignX : alignY;
        // True for height in a vertical group and for width in a horizontal one.
        bool mainAxis = (axis == 1) == isVertical;

        std::vector<float> mins, prefs, flexes, sizes;
        for (auto* rt : kids)
        {
            float current = axis == 0 ? sizeOf(rt).x : sizeOf(rt).y;
            float mn = control ? LayoutUtility::GetSize(rt, axis, 0) : current;
            float pf = control ? std::max(mn, LayoutUtility::GetSize(rt, axis, 1)) : current;
            float fx = control ? LayoutUtility::GetSize(rt, axis, 2) : 0.0f;
            // Force expand gives every child at least one share of the spare room, while larger
            // flexible values keep their weight.
            if (expand)
                fx = std::max(fx, 1.0f);
            mins.push_back(mn);
            prefs.push_back(pf);
            flexes.push_back(fx);
        }

        std::vector<float> positions(kids.size());
        sizes.resize(kids.size());
        if (mainAxis)
        {
            float space = inner - spacing * static_cast<float>(kids.size() - 1);
            float sumMin = 0, sumPref = 0, sumFlex = 0;
            for (size_t i = 0; i < kids.size(); ++i)
            {
                sumMin += mins[i];
                sumPref += prefs[i];
                sumFlex += flexes[i];
            }
            if (space >= sumPref)
            {
                // Spare room is shared by flexible weight. With space 200, preferred sizes 40 and
                // 60 and weights 1 and 3, the extra 100 makes them 65 and 135. Without any weight
                // it stays unused and goes to the alignment below.
                float extra = space - sumPref;
                for (size_t i = 0; i < kids.size(); ++i)
                    sizes[i] =
                        prefs[i] + (sumFlex > 0 && (control || expand) ? extra * flexes[i] / sumFlex : 0.0f);
            }
            else
            {
                // Too little room shrinks all children by the same fraction between preferred and
                // minimum. Minimums of 20 and 20, preferred sizes of 60 and 100 and a space of 100
                // give t = 0.5, so 40 and 60. Below the summed minimums t stays 0 and the children
                // overflow.
                float t =
                    sumPref > sumMin ? std::clamp((space - sumMin) / (sumPref - sumMin), 0.0f, 1.0f) : 0.0f;
                for (size_t i = 0; i < kids.size(); ++i)
                    sizes[i] = mins[i] + (prefs[i] - mins[i]) * t;
            }
            if (!control)
            {
                // Uncontrolled children keep their size; force-expanded ones get evenly spread slots.
                std::vector<float> slots = sizes;
                for (size_t i = 0; i < kids.size(); ++i)
                    sizes[i] = prefs[i];
                float used = spacing * static_cast<float>(kids.size() - 1);
                for (float s : slots)
                    used += s;
                // Expanded slots already fill the inner length, so they begin at the padding;
                // otherwise the whole run is aligned. Two children of 20 in 100, expanded, centred
                // and without spacing, get slots of 50 and land at 15 and 65.
                float pos = startPad + (sumFlex > 0 && expand ? 0.0f : (inner - used) * align);
                for (size_t i = 0; i < kids.size(); ++i)
                {
                    positions[i] = pos + (slots[i] - sizes[i]) * align;
                    pos += slots[i] + spacing;
                }
            }
            else
            {
                float used = spacing * static_cast<float>(kids.size() - 1);
                for (float s : sizes)
                    used += s;
                // The leftover is floored at 0 so that controlled children that do not fit begin
                // at the padding and run over the far end only.
                float pos = startPad + std::max(0.0f, inner - used) * align;
                for (size_t i = 0; i < kids.size(); ++i)
                {
                    positions[i] = pos;
                    pos += sizes[i] + spacing;
                }
            }
        }
        else
        {
            for (size_t i = 0; i < kids.size(); ++i)
            {
                // Across the direction a child with a flexible share fills the inner length,
                // others stop at their preferred size: inner 100, minimum 20 and preferred 60
                // gives 60, or 100 when flexible.
                float s = control ? std::clamp(inner, mins[i], flexes[i] > 0 ? inner : prefs[i]) : prefs[i];
                if (control && inner < mins[i])
                    s = mins[i];
                sizes[i] = s;
                positions[i] = startPad + (inner - s) * align;
            }
        }

        for (size_t i = 0; i < kids.size(); ++i)
        {
            RectTransform* rt = kids[i];
            // Children are placed from the group's top-left corner.
            Vector2 ap = rt->anchoredPosition();
            if (axis == 0)
            {
                // With both anchors on one edge, sizeDelta is the size itself, and the anchored
                // position is the distance from that edge to the pivot: position 10, size 40 and
                // pivot 0.5 give 30.
                rt->anchorMin.x = rt->anchorMax.x = 0;
                if (control)
                    rt->sizeDelta.x = sizes[i];
                ap.x = positions[i] + sizes[i] * rt->pivot.x;
            }
            else
            {
                rt->anchorMin.y = rt->anchorMax.y = 1;
                if (control)
                    rt->sizeDelta.y = sizes[i];
                // Positions count downwards from the top while y and the pivot count upwards,
                // hence the sign and the 1 - pivot. Position 10, height 40 and pivot 0.25 give
                // -40.
                ap.y = -(positions[i] + sizes[i] * (1 - rt->pivot.y));
            }
            rt->SetAnchoredPosition(ap, size, self->pivot);
        }
    }
}

void ContentSizeFitter::Apply()
{
    auto* rt = UiParts::Of(*gameObject()).rect;
    if (!rt)
        return;
    // Width goes first, so the preferred height is asked for with the new width in place.
    if (fitWidth)
        rt->SetSizeWithCurrentAnchors(0, LayoutUtility::GetSize(rt, 0, 1));
    if (fitHeight)
        rt->SetSizeWithCurrentAnchors(1, LayoutUtility::GetSize(rt, 1, 1));
}

void LayoutRebuilder::Rebuild(GameObject& root)
{
    // Without a Shown value nothing is left out, so closed panels are laid out as well.
    Rebuild(root, nullptr, std::nullopt);
}

void LayoutRebuilder::RebuildShown(GameObject& root)
{
    Rebuild(root, nullptr, Shown{});
}

// `shown` is passed by value: each child continues from its parent's combined alpha and blocking,
// and siblings do not affect each other. `parent` is null at the top and below objects without a
// rectangle.
void LayoutRebuilder::Rebuild(GameObject& root, const Laid* parent, std::optional<Shown> shown)
{
    if (!root.activeSelf())
        return;
    const UiParts& parts = UiParts::Of(root);
    if (shown)
    {
        HiddenSubtrees::ApplyGroups(parts, shown->alpha, shown->blocks);
        // Under an inactive ancestor the scan behind Skippable collects no groups, so it could not
        // notice one that ignores its parents. Such trees are therefore not skipped.
        if (root.activeInHierarchy() && HiddenSubtrees::Skippable(root, shown->alpha, shown->blocks))
            return;
    }
    auto* rt = parts.rect;
    // The parent is laid out already: its size is final for its children.
    bool parentKnown = rt && parent && rt->parentRect() == parent->rect;
    if (rt)
    {
        if (parentKnown)
            rt->Sync(parent->size, parent->rect->pivot);
        else
            rt->Sync();
    }
    // The fitter may change this object's size, so it must run before the size is read for the
    // groups and children.
    if (auto* fitter = parts.fitter; fitter && fitter->enabled())
        fitter->Apply();
    Laid self{rt, {}};
    if (rt)
    {
        // RectWithin works from the size the parent passed down, which saves finding the
        // ancestors' rectangles again at every level.
        Rect r = parentKnown ? rt->RectWithin(parent->size) : rt->rect();
        self.size = {r.width, r.height};
    }
    // Copied: a group's layout may add or remove components of this object.
    std::vector<LayoutGroup*> groups = parts.layoutGroups;
    for (auto* group : groups)
        if (group->enabled())
        {
            if (rt)
                group->SetLayout(self.size);
            else
                group->SetLayout();
        }
    for (size_t i = 0; i < root.ChildCount(); ++i)
        if (GameObject* ch = root.Child(i))
            Rebuild(*ch, rt ? &self : nullptr, shown);
}

// A changed element can resize the groups and fitters directly above it, so the rebuild starts at
// the highest one in that unbroken chain and covers everything below it, siblings and hidden
// subtrees included.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* element)
{
    if (!element)
        return;
    GameObject* top = element->gameObject();
    // Climb while the parent lays its children out (or fits its content): its layout depends on us.
    while (top->parent() &&
           (top->parent()->GetComponent<LayoutGroup>() || top->parent()->GetComponent<ContentSizeFitter>()))
        top = top->parent();
    Rebuild(*top);
}

} // namespace platform
