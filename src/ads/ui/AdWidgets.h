// Small widget makers for the advertisement screens (full-screen layers, cards, labels, buttons).
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <string>

namespace game::adui
{

// A child element with a rect transform.
platform::GameObject* Element(platform::GameObject* parent, const std::string& name);
// A root object with a canvas drawn above the game's (in the persistent scene: it outlives scene changes).
platform::GameObject* OverlayCanvas(const std::string& name, int sortingOrder);
// Stretches the element over its parent and gives it a flat colour that takes pointer hits.
platform::Image* Backdrop(platform::GameObject* object, platform::Color color);
platform::Image* Box(platform::GameObject* parent, const std::string& name, platform::Color color,
                     platform::Vector2 anchor, platform::Vector2 position, platform::Vector2 size);
platform::Text* Label(platform::GameObject* parent, const std::string& name, const std::string& text,
                      float size, platform::Color color, platform::Vector2 anchor, platform::Vector2 position,
                      platform::Vector2 boxSize, bool bold = false);
platform::Button* TextButton(platform::GameObject* parent, const std::string& name, const std::string& label,
                             platform::Color color, platform::Vector2 anchor, platform::Vector2 position,
                             platform::Vector2 size);

// Colours of the advertisement screens.
namespace colors
{
const platform::Color kBackground = platform::Color::Hex(0x0F1318);
const platform::Color kCard = platform::Color::Hex(0x1A2029);
const platform::Color kAccent = platform::Color::Hex(0x3D9CF0);
const platform::Color kDanger = platform::Color::Hex(0xE5484D);
const platform::Color kSuccess = platform::Color::Hex(0x3DBE78);
const platform::Color kText = platform::Color::Hex(0xE8ECF1);
const platform::Color kMuted = platform::Color::Hex(0x9AA6B4);
const platform::Color kDim = {0.0f, 0.0f, 0.0f, 0.7f};
} // namespace colors

} // namespace game::adui
