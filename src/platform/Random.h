// Random: the one seedable source of randomness of the game, so a game and a test can be replayed;
// CosmeticRandom: the draws of the looks, from the same seed in a stream of their own.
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
};

// Draws for looks only (where a case marker pops up, which countries of the menu's map glow): a
// stream of their own, seeded with the game's seed by Random::Seed, so that what the window draws
// never shifts the game's own draws (a game replays the same with or without its screens).
class CosmeticRandom
{
public:
    // A float in [0, 1], both ends included.
    static float Value();
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // An integer in [0, n); 0 when n <= 0.
    static int32_t Below(int32_t n);
    // An integer in [min, max); min when max <= min.
    static int32_t Range(int32_t min, int32_t max);
};

} // namespace platform
