// QuarentineLevel: the quarantine indicator: an icon by level, a coloured percent text and a badge
// with the number of decisions waiting to be taken.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Text.h"
#include "screens/management/SpritePhase.h"
#include "ui/KButton.h"

#include <cstdint>
#include <vector>

namespace game
{

class QuarentineLevel : public platform::Component
{
public:
    std::vector<SpritePhase> spritePhases;
    std::vector<platform::Color> colorPhases;
    platform::Ref<platform::Text> quarentineText;
    platform::Ref<KelmGames::UI::KButton> button;
    float value = 0.0f;
    platform::ObjectRef notificationHolder;
    int32_t notificationCount = 0;

    float Value() const { return value; }
    // Stores; the button's icon and the text's colour and percent follow the value.
    void Value(float v);
    int32_t NotificationCount() const { return notificationCount; }
    // Stores; the badge is hidden for 0 or less, else shown with the count.
    void NotificationCount(int32_t count);

    static platform::SpritePtr CalculateSprite(const std::vector<SpritePhase>& phases, float v)
    {
        return CalculatePhaseSprite(phases, v);
    }
    // White for an empty list; else the blend between the two colours around max(v, 0) × count.
    static platform::Color CalculateColor(const std::vector<platform::Color>& colors, float v);
};

} // namespace game
