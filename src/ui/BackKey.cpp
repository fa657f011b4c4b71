/*
 * Finds the target that should answer a press of the back key and runs its action. The router's
 * LateUpdate takes the key and calls Handle, which asks the topmost open popup first and the
 * current screen after it. Both are found by walking the loaded scenes anew on each call, so there
 * is no list to keep in step as targets come and go.
 */
#include "ui/BackKey.h"

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <climits>

namespace KelmGames::UI
{
using namespace platform;

namespace
{
struct Ranked
{
    BackKeyTarget* target;
    int sortingOrder; // of the canvas it is drawn in
    size_t index;     // in tree order over the loaded scenes: later is drawn above
};

// Every live target of the loaded scenes, with its drawing rank.
std::vector<Ranked> AllTargets()
{
    std::vector<Ranked> all;
    std::vector<BackKeyTarget*> found;
    SceneManager::ForEachRoot(
        [&](GameObject& root)
        {
            // The buffer is shared by all roots, so it is emptied to hold this root's targets
            // alone.
            found.clear();
            root.GetComponentsInChildren<BackKeyTarget>(found);
            for (auto* t : found)
            {
                if (t->IsDestroyed() || t->gameObject()->IsDestroyed())
                    continue;
                auto* canvas = t->gameObject()->GetComponentInParent<Canvas>();
                // A target outside any canvas gets the lowest order there is. The size before the
                // insertion serves as the index, so numbering runs on from one root to the next.
                all.push_back({t, canvas ? canvas->EffectiveSortingOrder() : INT_MIN, all.size()});
            }
        });
    return all;
}
} // namespace

void BackKeyTarget::Awake()
{
    if (!panel)
        panel = gameObject()->GetComponent<Panel>();
}

bool BackKeyTarget::IsOpen() const
{
    if (!isActiveAndEnabled())
        return false;
    if (auto* p = panel.get())
        return p->isOpen();
    // Without a panel an active screen counts as open, while a popup never does and so cannot hold
    // the key.
    return kind == Kind::Screen;
}

void BackKeyTarget::Back()
{
    if (onBack)
    {
        // The action may destroy this target: run a copy.
        auto action = onBack;
        // Nothing of this object may be used after the call, hence the immediate return.
        action();
        return;
    }
    if (auto* p = panel.get())
        p->HidePanelAnimated();
}

std::vector<BackKeyTarget*> BackKey::OpenPopups()
{
    std::vector<Ranked> all = AllTargets();
    std::erase_if(all, [](const Ranked& r)
                  { return r.target->kind != BackKeyTarget::Kind::Popup || !r.target->IsOpen(); });
    // Higher canvas order first, then the later index: (order 5, index 0), (5, 3), (0, 7) come out
    // as indices 3, 0, 7.
    std::stable_sort(all.begin(), all.end(),
                     [](const Ranked& a, const Ranked& b)
                     {
                         if (a.sortingOrder != b.sortingOrder)
                             return a.sortingOrder > b.sortingOrder;
                         return a.index > b.index;
                     });
    std::vector<BackKeyTarget*> out;
    for (const auto& r : all)
        out.push_back(r.target);
    return out;
}

BackKeyTarget* BackKey::TopmostPopup()
{
    auto open = OpenPopups();
    return open.empty() ? nullptr : open.front();
}

BackKeyTarget* BackKey::CurrentScreen()
{
    BackKeyTarget* best = nullptr;
    // The first open screen is accepted whatever its priority; after that >= lets a later equal
    // replace it, so priorities 0, 2, 2 give the third.
    for (const auto& r : AllTargets())
        if (r.target->kind == BackKeyTarget::Kind::Screen && r.target->IsOpen() &&
            (!best || r.target->priority >= best->priority))
            best = r.target;
    return best;
}

bool BackKey::Handle()
{
    if (BackKeyTarget* popup = TopmostPopup())
    {
        // A popup that is not closable still ends the search, or the press would reach the screen
        // beneath it.
        if (popup->closable)
            popup->Back();
        return true;
    }
    if (BackKeyTarget* screen = CurrentScreen())
    {
        if (screen->closable)
            screen->Back();
        return true;
    }
    return false;
}

void BackKeyRouter::LateUpdate()
{
    // After every Update: a control that used the key this frame (an open list) keeps it.
    if (!Input::backKeyDown())
        return;
    // The key is spent even when no target takes it, so Handle's result is not needed.
    Input::UseBackKey();
    BackKey::Handle();
}

} // namespace KelmGames::UI
