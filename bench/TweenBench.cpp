// Tween cost: stepping 1,000 running tweens in one frame, against writing the same 1,000 eased values
// through the same kind of setter by hand (the baseline).
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

void BM_Tweens1000PerFrame(benchmark::State& state)
{
    platform::Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    // Sized once and not resized afterwards: the tweens keep raw pointers to its elements, which a
    // reallocation would leave dangling.
    std::vector<platform::Vector3> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        // Durations run from 0.5 s for the first tween to 1.499 s for the thousandth, so they do
        // not all turn round in the same frame. Endless loops keep every tween running throughout
        // the measurement.
        auto* v = &values[static_cast<size_t>(i)];
        platform::Tween::To([v] { return *v; }, [v](platform::Vector3 x) { *v = x; },
                            platform::Vector3{1.0f, 2.0f, 3.0f}, 0.5f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, platform::LoopType::Yoyo);
    }
    platform::Time::BeginFrame(kFrame);
    for (auto _ : state)
    {
        // Time is advanced by hand and the tweens are updated directly, so the rest of the
        // engine's frame stays out of the count.
        platform::Time::BeginFrame(kFrame);
        platform::Tweens::Update();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    platform::Engine::Reset();
}
BENCHMARK(BM_Tweens1000PerFrame)->Arg(1000);

void BM_HandWrittenEasing1000PerFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<platform::Vector3> values(static_cast<size_t>(count));
    std::vector<std::function<void(platform::Vector3)>> setters;
    std::vector<float> elapsed(static_cast<size_t>(count), 0.0f);
    for (auto& v : values)
        setters.push_back([p = &v](platform::Vector3 x) { *p = x; });
    const platform::Vector3 end{1.0f, 2.0f, 3.0f};
    for (auto _ : state)
    {
        for (size_t i = 0; i < values.size(); ++i)
        {
            float duration = 0.5f + 0.001f * static_cast<float>(i);
            elapsed[i] += kFrame;
            // Subtracting keeps the overshoot instead of restarting at zero. Once is enough, as a
            // step of 1/60 s is far below the shortest duration of 0.5 s, so the progress passed
            // to EaseValue stays within 0 and 1.
            if (elapsed[i] > duration)
                elapsed[i] -= duration;
            float p = platform::EaseValue(platform::Ease::InOutQuad, elapsed[i] / duration);
            setters[i](end * p);
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HandWrittenEasing1000PerFrame)->Arg(1000);
} // namespace
