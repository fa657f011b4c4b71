/*
 * Swings a fill back and forth around a stored value and tints it by where it stands. Update hands
 * the frame time to StepAnimation, which moves animValue, turns at the band's edges and sends the
 * result through the colour and slider mappings; setting the value changes the text at once, the
 * fill on the next step.
 */
#include "screens/management/VaccineResearchBar.h"
#include "platform/core/NumberFormat.h"

#include "platform/Numeric.h"
#include "platform/Time.h"

#include <algorithm>
#include <string>

namespace game
{
using namespace platform;

void VaccineResearchBar::Value(float v)
{
    value = std::min(v, 1.0f);
    if (Text* text = valueText.get())
        text->SetTemplate(platform::PercentToken(RoundedPercent(value)));
}

Color VaccineResearchBar::CalculateAnimationColor(float v) const
{
    if (v > 0.5f)
        return LerpColor(midColor, endColor, (v - 0.5f) * 2.0f);
    return LerpColor(startColor, midColor, v * 2.0f);
}

float VaccineResearchBar::CalculateSliderValue(float v) const
{
    // With the defaults 0 gives 0.2, 0.5 gives 0.5 and 1 gives 0.8.
    return sliderFillMin + std::max(v, 0.0f) * (sliderFillMax - sliderFillMin);
}

void VaccineResearchBar::StepAnimation(float deltaTime)
{
    const float half = animThresh * 0.5f;
    const float duration = animDuration > 0.0f ? animDuration : 1.0f;
    const float step = half * deltaTime / duration;
    float next = animValue + step * animDirection;
    // A value of 0.5 with a band of 0.1 turns at 0.55 and 0.45.
    if (next > value + half || next > 1.0f)
    {
        next = std::min(value + half, 1.0f);
        animDirection = -1.0f;
    }
    else if (next < value - half || next < 0.0f)
    {
        next = std::max(value - half, 0.0f);
        animDirection = 1.0f;
    }
    animValue = next;
    if (Image* fill = fillImage.get())
    {
        fill->color = CalculateAnimationColor(animValue);
        fill->SetFillAmount(CalculateSliderValue(animValue));
    }
}

void VaccineResearchBar::Update()
{
    StepAnimation(Time::deltaTime());
}

} // namespace game
