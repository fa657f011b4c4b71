#include "platform/Random.h"

namespace platform
{
namespace
{
struct RandomState
{
    std::mt19937_64 engine{0x0B5EEDULL};
    uint64_t seed = 0x0B5EEDULL;
    // Decoration draws from its own stream of the same seed, so how much of it runs never moves the
    // game's own draws.
    std::mt19937_64 decorative{0x0B5EEDULL ^ kDecorativeSalt};
    static constexpr uint64_t kDecorativeSalt = 0x9E3779B97F4A7C15ULL;
};

RandomState& State()
{
    static RandomState s;
    return s;
}
} // namespace

void Random::Seed(uint64_t seed)
{
    State().seed = seed;
    State().engine.seed(seed);
    State().decorative.seed(seed ^ RandomState::kDecorativeSalt);
}

void Random::SeedFromSystem()
{
    std::random_device rd;
    Seed((static_cast<uint64_t>(rd()) << 32) ^ rd());
}

uint64_t Random::CurrentSeed()
{
    return State().seed;
}

std::mt19937_64& Random::Engine()
{
    return State().engine;
}

float Random::Value()
{
    // 2^24 + 1 evenly spaced values so that both 0 and 1 can come out.
    constexpr uint64_t steps = (1ULL << 24);
    uint64_t r = State().engine() % (steps + 1);
    return static_cast<float>(r) / static_cast<float>(steps);
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

float Random::DecorativeValue()
{
    constexpr uint64_t steps = (1ULL << 24);
    uint64_t r = State().decorative() % (steps + 1);
    return static_cast<float>(r) / static_cast<float>(steps);
}

int32_t Random::DecorativeBelow(int32_t n)
{
    if (n <= 0)
        return 0;
    return static_cast<int32_t>(State().decorative() % static_cast<uint64_t>(n));
}

int32_t Random::Below(int32_t n)
{
    if (n <= 0)
        return 0;
    return static_cast<int32_t>(State().engine() % static_cast<uint64_t>(n));
}

int32_t Random::Range(int32_t min, int32_t max)
{
    if (max <= min)
        return min;
    return min + Below(max - min);
}

} // namespace platform
