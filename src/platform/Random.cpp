/*
 * Two engines started from one seed live in a function-local static, one for the game's draws and
 * one for the looks. Both public classes go through the same helpers, which differ only in the
 * engine they are handed. A replay needs the same seed and the same sequence of game draws, since
 * every draw moves its engine one step.
 */
#include "platform/Random.h"

namespace platform
{
namespace
{
// The cosmetic stream's seed: the game's, mixed so that the two streams never coincide.
constexpr uint64_t kCosmeticMix = 0x9E3779B97F4A7C15ULL;

struct RandomState
{
    std::mt19937_64 engine{0x0B5EEDULL};
    std::mt19937_64 cosmetic{0x0B5EEDULL ^ kCosmeticMix};
    uint64_t seed = 0x0B5EEDULL;
};

RandomState& State()
{
    static RandomState s;
    return s;
}

float ValueOf(std::mt19937_64& engine)
{
    // 2^24 + 1 evenly spaced values so that both 0 and 1 can come out.
    constexpr uint64_t steps = (1ULL << 24);
    // r runs from 0 to 2^24, integers a float holds exactly, so r = 0 gives 0 and r = 2^24 gives
    // 1.
    uint64_t r = engine() % (steps + 1);
    return static_cast<float>(r) / static_cast<float>(steps);
}

int32_t BelowOf(std::mt19937_64& engine, int32_t n)
{
    // An empty range leaves the engine where it was, so it does not shift later draws.
    if (n <= 0)
        return 0;
    return static_cast<int32_t>(engine() % static_cast<uint64_t>(n));
}

float RangeOf(std::mt19937_64& engine, float min, float max)
{
    return min + (max - min) * ValueOf(engine);
}

int32_t RangeOf(std::mt19937_64& engine, int32_t min, int32_t max)
{
    if (max <= min)
        return min;
    // For min 3 and max 7, BelowOf draws 0 to 3 and the result is 3 to 6.
    return min + BelowOf(engine, max - min);
}
} // namespace

void Random::Seed(uint64_t seed)
{
    State().seed = seed;
    State().engine.seed(seed);
    State().cosmetic.seed(seed ^ kCosmeticMix);
}

void Random::SeedFromSystem()
{
    std::random_device rd;
    // The cast comes before the shift because rd() yields an unsigned int, too narrow to be moved
    // up by 32 bits.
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
    return ValueOf(State().engine);
}

float Random::Range(float min, float max)
{
    return RangeOf(State().engine, min, max);
}

int32_t Random::Below(int32_t n)
{
    return BelowOf(State().engine, n);
}

int32_t Random::Range(int32_t min, int32_t max)
{
    return RangeOf(State().engine, min, max);
}

float CosmeticRandom::Value()
{
    return ValueOf(State().cosmetic);
}

float CosmeticRandom::Range(float min, float max)
{
    return RangeOf(State().cosmetic, min, max);
}

int32_t CosmeticRandom::Below(int32_t n)
{
    return BelowOf(State().cosmetic, n);
}

int32_t CosmeticRandom::Range(int32_t min, int32_t max)
{
    return RangeOf(State().cosmetic, min, max);
}

} // namespace platform
