/*
 * Picks a sprite by threshold and blends colours for the indicators on the management screen.
 */
#include "screens/management/SpritePhase.h"

#include <algorithm>

namespace game
{

platform::SpritePtr CalculatePhaseSprite(const std::vector<SpritePhase>& phases, float value)
{
    if (phases.empty())
        return nullptr;
    // Phases must be sorted by ascending activation value: with 0, 0.3 and 0.6, a value of 0.5
    // stops at 0.3.
    for (auto it = phases.rbegin(); it != phases.rend(); ++it)
        if (it->activationValue <= value)
            return it->sprite;
    return phases.front().sprite;
}

platform::Color LerpColor(platform::Color a, platform::Color b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

} // namespace game
