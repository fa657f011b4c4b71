// VaccineResearchBar: the research progress bar: its percent text and a fill that pulses within a
// narrow band around the research value, coloured from white through yellow to red.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "screens/management/SpritePhase.h"

namespace game
{

class VaccineResearchBar : public platform::Component
{
public:
    platform::Ref<platform::Image> fillImage;
    platform::Ref<platform::Text> valueText;
    float value = 0.0f;
    float sliderFillMin = 0.2f;
    float sliderFillMax = 0.8f;
    platform::Color startColor = platform::Color::White();
    platform::Color midColor = kIndicatorYellow;
    platform::Color endColor = kIndicatorRed;
    float animValue = 0.0f;
    // Width of the pulse band; it spans value ± animThresh / 2.
    float animThresh = 0.1f;
    // Seconds of one sweep across half the band.
    float animDuration = 1.0f;
    float animDirection = -1.0f;
    // The badge shown when a research step can be bought.
    platform::ObjectRef notification;

    float Value() const { return value; }
    // Stores min(v, 1) and shows its rounded percent.
    void Value(float v);
    platform::Color CalculateAnimationColor(float v) const;
    float CalculateSliderValue(float v) const;
    // One frame of the pulse, `deltaTime` seconds long (Update calls it with the frame time).
    void StepAnimation(float deltaTime);

    void Update() override;
};

} // namespace game
