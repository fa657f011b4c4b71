// The look of a case marker: a red dot that pops up with a glow and a ring pulsing outwards, fading.
#pragma once

#include "platform/Math.h"
#include "platform/core/PoolingSystem.h"

namespace app
{

struct CaseMarkerStyle
{
    platform::Color color = platform::Color::Hex(0xFF4D52);
    // Side of the marker's element in reference pixels; the ring grows to about twice this.
    float size = 30.0f;
    float fadeDuration = 1.6f;
    // Authoring spots: the dot stays (with a light outline) while the ring pulses.
    bool keepDot = false;
};

// A template of one marker: a RectTransform, a CircleAnimation posing "Glow", "Ring" and "Dot".
platform::TemplateRef MakeCaseMarkerTemplate(const CaseMarkerStyle& style);

} // namespace app
