#include "platform/Engine.h"

#include "platform/Application.h"
#include "platform/Dispatcher.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/audio/AudioMixer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"

#include <memory>
#include <vector>

namespace platform
{
namespace
{
struct EngineState
{
    Signal<> input;
    Signal<> tweens;
    Signal<> layout;
    Signal<> draw;
    float fixedAccumulator = 0.0f;
};

EngineState& State()
{
    static EngineState s;
    return s;
}

// The token tells whether c still exists, so it has to be checked before c is dereferenced.
struct Live
{
    Component* c;
    std::weak_ptr<void> token;
};

void Collect(GameObject& o, std::vector<Live>& out)
{
    // An object that is not live has no live descendants: its subtree (a hidden panel, say) is skipped.
    if (!o.activeInHierarchy())
        return;
    for (auto& c : o.Components())
        if (c->isActiveAndEnabled())
            out.push_back({c.get(), c->LifeToken()});
    for (auto& child : o.children())
        Collect(*child, out);
}

using LiveList = std::vector<Live>;

// Every live, enabled component in tree order: active scene first, then persistent objects. The list is
// made again only when the tree changed since the last one: an idle frame walks no objects.
std::shared_ptr<const LiveList> Snapshot()
{
    static std::shared_ptr<const LiveList> last;
    static uint64_t lastVersion = 0;
    if (last && lastVersion == GameObject::TreeVersion())
        return last;
    auto out = std::make_shared<LiveList>();
    out->reserve(last ? last->size() : 0);
    SceneManager::ForEachRoot([&](GameObject& root) { Collect(root, *out); });
    // Collecting calls no component, so nothing changed the tree meanwhile.
    lastVersion = GameObject::TreeVersion();
    last = std::move(out);
    return last;
}

template <typename F> void ForLive(const std::shared_ptr<const LiveList>& list, F fn)
{
    for (auto& l : *list)
        if (!l.token.expired() && l.c->isActiveAndEnabled())
            fn(l.c);
}
} // namespace

void Engine::Frame(float realDelta)
{
    auto& s = State();
    Time::BeginFrame(realDelta);
    s.input.Raise();

    // Fixed steps on scaled time.
    float scaled = Time::deltaTime();
    s.fixedAccumulator += scaled < maximumDeltaTime ? scaled : maximumDeltaTime;
    float step = Time::fixedDeltaTime();
    while (s.fixedAccumulator >= step)
    {
        s.fixedAccumulator -= step;
        ForLive(Snapshot(), [](Component* c) { c->FixedUpdate(); });
    }

    // Start runs before a component's first Update; components made during this pass start next frame.
    auto live = Snapshot();
    ForLive(live,
            [](Component* c)
            {
                if (!c->started)
                {
                    c->started = true;
                    c->Start();
                }
            });
    ForLive(live,
            [](Component* c)
            {
                if (c->started)
                    c->Update();
            });
    Dispatcher::RunUpdateQueue();
    ForLive(Snapshot(),
            [](Component* c)
            {
                if (c->started)
                    c->LateUpdate();
            });
    Dispatcher::RunLateQueue();
    Dispatcher::RunTimers();
    s.tweens.Raise();
    s.layout.Raise();
    s.draw.Raise();
    SceneManager::ProcessDestroyQueue();
    SceneManager::ProcessPendingLoad();
}

void Engine::RunFor(float seconds, float frameTime)
{
    // A frame time of zero or less would never bring t up to the requested seconds.
    if (frameTime <= 0.0f)
        return;
    // The last frame may overshoot: 0.1 s in frames of 0.04 s runs three frames, 0.12 s in all.
    for (float t = 0.0f; t < seconds; t += frameTime)
        Frame(frameTime);
}

void Engine::ApplicationPause(bool paused)
{
    Application::SetPaused(paused);
    ForLive(Snapshot(), [paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::ApplicationQuit()
{
    Application::SetQuitting(true);
    ForLive(Snapshot(), [](Component* c) { c->OnApplicationQuit(); });
}

Signal<>& Engine::inputStage()
{
    return State().input;
}
Signal<>& Engine::tweenStage()
{
    return State().tweens;
}
Signal<>& Engine::layoutStage()
{
    return State().layout;
}
Signal<>& Engine::drawStage()
{
    return State().draw;
}

void Engine::Reset()
{
    SceneManager::Reset();
    Dispatcher::Clear();
    Tweens::KillAll();
    AudioMixer::Main().Reset();
    Time::Reset();
    Application::SetPaused(false);
    Application::SetQuitting(false);
    Canvas::SetUiScale(1.0f);
    State().fixedAccumulator = 0.0f;
}

} // namespace platform
