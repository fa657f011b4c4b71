// Engine frame loop cost with a scene of many live components.
#include "platform/Engine.h"
#include "platform/SceneManager.h"

#include <benchmark/benchmark.h>

namespace
{
// Times one engine frame over a scene of objects whose Update is a single addition, so little
// besides the engine's own work is measured. The scene is registered and loaded before the timed
// loop.
class Spinner : public platform::Component
{
public:
    float angle = 0.0f;
    void Update() override { angle += 0.5f; }
};

void BM_FrameWithComponents(benchmark::State& state)
{
    platform::Engine::Reset();
    const auto count = static_cast<int>(state.range(0));
    platform::SceneManager::RegisterScene("Bench",
                                          [count](platform::Scene& s)
                                          {
                                              for (int i = 0; i < count; ++i)
                                                  s.CreateObject("o")->AddComponent<Spinner>();
                                          });
    platform::SceneManager::LoadSceneNow("Bench");
    for (auto _ : state)
        platform::Engine::Frame(1.0f / 60.0f);
    // An item is one component in one frame, so the runs with 100 and 1000 objects compare per
    // component.
    state.SetItemsProcessed(state.iterations() * count);
    platform::Engine::Reset();
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000);
} // namespace
