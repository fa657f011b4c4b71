#include "platform/tween/Tweens.h"

#include "platform/Engine.h"
#include "platform/Time.h"

#include <algorithm>
#include <vector>

namespace platform
{
namespace
{
struct TweenList
{
    std::vector<std::shared_ptr<detail::TweenCore>> running;
    Ease defaultEase = Ease::InOutQuad;
    bool hooked = false;
    int updating = 0;
};

TweenList& List()
{
    static TweenList list;
    return list;
}

bool Live(const detail::TweenCore& c)
{
    return c.active && !c.parent;
}

// Drops dead and nested tweens from the list; a dead tween lets go of what its functions hold.
void Compact()
{
    auto& l = List();
    if (l.updating)
        return;
    std::erase_if(l.running,
                  [](const std::shared_ptr<detail::TweenCore>& c)
                  {
                      if (c->parent)
                          return true;
                      if (c->active)
                          return false;
                      c->Release();
                      return true;
                  });
}
} // namespace

Ease Tweens::DefaultEase()
{
    return List().defaultEase;
}
void Tweens::SetDefaultEase(Ease ease)
{
    List().defaultEase = ease;
}

void Tweens::Add(std::shared_ptr<detail::TweenCore> tween)
{
    auto& l = List();
    if (!l.hooked)
    {
        l.hooked = true;
        Engine::tweenStage().Add([] { Tweens::Update(); });
    }
    l.running.push_back(std::move(tween));
}

void Tweens::Update()
{
    auto& l = List();
    const int64_t frame = Time::frameCount();
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    ++l.updating;
    // Tweens made during this pass wait for the next frame (they are not in the first `n`).
    const size_t n = l.running.size();
    for (size_t i = 0; i < n && i < l.running.size(); ++i)
    {
        // Nothing leaves the list during the pass (KillAll and Compact wait for its end), so the
        // tween outlives this step even if a callback kills it.
        detail::TweenCore* c = l.running[i].get();
        if (!Live(*c))
            continue;
        if (!c->LinkAlive())
        {
            c->Kill(false);
            continue;
        }
        if (!c->playing || c->createdFrame == frame)
            continue;
        float dt = c->realTime ? real : scaled;
        if (dt <= 0.0f && c->started)
            continue;
        c->Goto(c->position + dt, true);
        c->FinishIfComplete();
    }
    --l.updating;
    Compact();
}

void Tweens::KillAll()
{
    auto& l = List();
    for (auto& c : l.running)
        c->Kill(false);
    if (l.updating)
        return; // released after the pass, when no getter or callback of theirs is running
    auto all = std::move(l.running);
    l.running.clear();
    for (auto& c : all)
        c->Release();
}

int Tweens::Kill(const void* target, bool complete)
{
    if (!target)
        return 0;
    auto& l = List();
    auto snapshot = l.running;
    int count = 0;
    for (auto& c : snapshot)
        if (Live(*c) && c->target == target)
        {
            if (complete)
                c->CompleteNow();
            c->Kill(true);
            ++count;
        }
    Compact();
    return count;
}

int Tweens::Complete(const void* target)
{
    if (!target)
        return 0;
    auto snapshot = List().running;
    int count = 0;
    for (auto& c : snapshot)
        if (Live(*c) && c->target == target)
        {
            c->CompleteNow();
            ++count;
        }
    Compact();
    return count;
}

bool Tweens::IsTweening(const void* target)
{
    for (auto& c : List().running)
        if (Live(*c) && c->target == target && c->LinkAlive())
            return true;
    return false;
}

size_t Tweens::ActiveCount()
{
    size_t n = 0;
    for (auto& c : List().running)
        n += Live(*c) ? 1 : 0;
    return n;
}

} // namespace platform
