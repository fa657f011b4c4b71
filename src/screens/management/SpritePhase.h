// SpritePhase: a sprite shown from an activation value on, and the colour helpers the indicators share.
#pragma once

#include "platform/Math.h"
#include "platform/render/Sprite.h"

#include <vector>

namespace game
{

struct SpritePhase
{
    platform::SpritePtr sprite;
    float activationValue = 0.0f;
};

// The sprite of the last phase (scanning from the end) whose activation value is at most `value`;
// the first phase's when none qualifies; none for an empty list.
platform::SpritePtr CalculatePhaseSprite(const std::vector<SpritePhase>& phases, float value);

// The linear blend from `a` to `b` at `t` clamped to [0, 1], each channel rounded to float.
platform::Color LerpColor(platform::Color a, platform::Color b, float t);

// The colour "yellow" of the indicators (as the engine names it).
inline constexpr platform::Color kIndicatorYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr platform::Color kIndicatorRed{1.0f, 0.0f, 0.0f, 1.0f};

} // namespace game
