// MenuArt: the pictures the menus make in code: rounded gradient cards per difficulty, soft
// gradients, and the world-map backdrop.
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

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

// The world map under `frame` in dim land colours; returns the country shapes (named by country id)
// and, when asked, each one's centre as a fraction of the map from its bottom-left corner.
std::vector<platform::GameObject*> MakeBackdropMap(platform::GameObject* frame, platform::Color land,
                                                   platform::Color border,
                                                   std::vector<platform::Vector2>* centres = nullptr);
// The whole world map under `frame` as one shape of the land colour (tinted as one picture), the borders
// over it; returns the shape and, when asked, each country's centre as a fraction of the map.
platform::VectorImage* MakeWorldPicture(platform::GameObject* frame, platform::Color land,
                                        platform::Color border,
                                        std::vector<platform::Vector2>* centres = nullptr);
// Where a point given as a fraction of the map falls in a frame the map is fitted into (keeping the
// map's aspect, centred), relative to the frame's centre.
platform::Vector2 MapPointInFrame(platform::Vector2 ratio, platform::Vector2 frameSize);

} // namespace app
