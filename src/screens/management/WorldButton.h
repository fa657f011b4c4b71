// WorldButton: the button that opens the world statistics: its background follows the spread
// progress and it shows the player's flag.
#pragma once

#include "platform/Component.h"
#include "platform/ui/Graphic.h"
#include "screens/management/SpritePhase.h"
#include "ui/KButton.h"

#include <vector>

namespace game
{

class WorldButton : public platform::Component
{
public:
    std::vector<SpritePhase> spritePhases;
    platform::Ref<KelmGames::UI::KButton> button;
    platform::Ref<platform::Image> flag;
    float value = 0.0f;

    float Value() const { return value; }
    // Stores; the button's background becomes the phase sprite of the value.
    void Value(float v);
    platform::SpritePtr FlagSprite() const;
    void FlagSprite(platform::SpritePtr sprite);

    static platform::SpritePtr CalculateSprite(const std::vector<SpritePhase>& phases, float v)
    {
        return CalculatePhaseSprite(phases, v);
    }
};

} // namespace game
