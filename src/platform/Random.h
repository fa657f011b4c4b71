// Random: the one seedable source of randomness of the game, so a game and a test can be replayed.
#pragma once

#include <cstdint>
#include <random>

namespace platform
{

class Random
{
public:
    static void Seed(uint64_t seed);
    // Seed drawn from the system (a fresh game without --seed).
    static void SeedFromSystem();
    static uint64_t CurrentSeed();

    // A float in [0, 1], both ends included.
    static float Value();
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // An integer in [0, n); 0 when n <= 0.
    static int32_t Below(int32_t n);
    // An integer in [min, max); min when max <= min.
    static int32_t Range(int32_t min, int32_t max);

    static std::mt19937_64& Engine();

    // Draws for decoration only (particles, the menu map's dots): a second stream of the same seed, so
    // decoration that runs or not leaves the game's draws as they are. Same ranges as Value and Below.
    static float DecorativeValue();
    static int32_t DecorativeBelow(int32_t n);
};

} // namespace platform
