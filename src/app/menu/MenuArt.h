// MenuArt: the pictures the menus make in code: rounded gradient cards per difficulty, soft
// gradients, and the world-map backdrop.
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/render/Sprite.h"

#include <string>
#include <vector>

namespace app
{

// The colour of a difficulty (EASY green … DOOMSDAY purple).
platform::Color DifficultyColor(int difficulty);
// A rounded card with a vertical gradient from `top` to `bottom` and a ring (nine-sliced).
platform::SpritePtr GradientCard(const std::string& name, platform::Color top, platform::Color bottom,
                                 platform::Color ring);
// A horizontal fade from `left` to `right` (stretched over an element).
platform::SpritePtr HorizontalFade(const std::string& name, platform::Color left, platform::Color right);
// A radial glow: `centre` in the middle fading to transparent at the edge.
platform::SpritePtr Glow(const std::string& name, platform::Color centre);

// The world map under `frame` in dim land colours; returns the country shapes by id.
std::vector<platform::GameObject*> MakeBackdropMap(platform::GameObject* frame, platform::Color land,
                                                   platform::Color border);

} // namespace app
