#include "platform/ui/HiddenSubtrees.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <unordered_map>

namespace platform::HiddenSubtrees
{
namespace
{
// What a hidden subtree holds of interest: its groups (one that ignores its parents' groups may let
// something below be seen after all) and its graphics whose tint is fading.
struct Contents
{
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> fading;
};

void Scan(const GameObject& o, Contents& out)
{
    if (!o.activeInHierarchy())
        return;
    const UiParts& parts = UiParts::Of(o);
    out.groups.insert(out.groups.end(), parts.groups.begin(), parts.groups.end());
    for (auto* g : parts.graphics)
        if (g->enabled() && g->TintFading())
            out.fading.push_back(g);
    size_t count = o.ChildCount();
    for (size_t i = 0; i < count; ++i)
        if (GameObject* ch = o.Child(i))
            Scan(*ch, out);
}

// Closed panels are most of the screen's objects and stay as they are frame after frame.
const Contents& ContentsOf(const GameObject& o)
{
    static std::unordered_map<const GameObject*, Contents> kept;
    static uint64_t keptTree = 0, keptFades = 0;
    if (keptTree != GameObject::TreeVersion() || keptFades != Graphic::FadesBegun())
    {
        kept.clear();
        keptTree = GameObject::TreeVersion();
        keptFades = Graphic::FadesBegun();
    }
    auto [it, made] = kept.try_emplace(&o);
    if (made)
        Scan(o, it->second);
    return it->second;
}
} // namespace

void ApplyGroups(const UiParts& parts, float& alpha, bool& blocks)
{
    for (auto* g : parts.groups)
    {
        if (!g->enabled())
            continue;
        if (g->ignoreParentGroups)
        {
            alpha = g->alpha;
            blocks = g->blocksRaycasts;
        }
        else
        {
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
    }
}

const std::vector<Graphic*>* Skippable(const GameObject& o, float alpha, bool blocks)
{
    if (alpha > 0.0f || blocks)
        return nullptr;
    const Contents& contents = ContentsOf(o);
    // The flags are read now: a group set to ignore its parents is seen at once.
    if (std::any_of(contents.groups.begin(), contents.groups.end(),
                    [](const CanvasGroup* g) { return g->enabled() && g->ignoreParentGroups; }))
        return nullptr;
    return &contents.fading;
}

} // namespace platform::HiddenSubtrees
