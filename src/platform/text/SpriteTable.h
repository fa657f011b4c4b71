// SpriteTable: the named sprites that rich text draws inline (<sprite name="Money">).
#pragma once

#include "platform/render/Sprite.h"

#include <string>

namespace platform
{

class SpriteTable
{
public:
    static void Register(const std::string& name, SpritePtr sprite);
    // The registered sprite, else the picture assets/icons/<name>.(png|svg); null when neither exists.
    static SpritePtr Find(const std::string& name);
    static void Clear();
};

} // namespace platform
