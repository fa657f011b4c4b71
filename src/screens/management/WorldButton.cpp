/*
 * Updates the world button's background from its value and passes the flag sprite through to the
 * image, reading as null when no image is set.
 */
#include "screens/management/WorldButton.h"

namespace game
{

void WorldButton::Value(float v)
{
    value = v;
    if (auto* b = button.get())
    {
        b->BackgroundSprite = CalculateSprite(spritePhases, value);
        b->SetGraphic();
    }
}

platform::SpritePtr WorldButton::FlagSprite() const
{
    auto* image = flag.get();
    return image ? image->sprite : nullptr;
}

void WorldButton::FlagSprite(platform::SpritePtr sprite)
{
    if (auto* image = flag.get())
        image->sprite = std::move(sprite);
}

} // namespace game
