/*
 * Tints an image with a colour blended from the active palette. SetValue and SetKey both end in
 * Show, which either applies the colour at once or waits until the change is large enough.
 */
#include "map/day/Daylight.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

namespace game
{
using namespace platform;

void Daylight::Awake()
{
    if (!image)
        image = gameObject()->GetComponentInChildren<Image>(true);
}

Color Daylight::ColorAt(const std::vector<Color>& colors, float v)
{
    if (colors.empty())
        return Color::White();
    size_t n = colors.size();
    float scaled = static_cast<float>(n) * FractionalPart(v);
    size_t i = std::min(static_cast<size_t>(std::floor(scaled)), n - 1);
    float t = scaled - static_cast<float>(i);
    const Color& a = colors[i];
    // Wrapping joins the day's end to its start: with four colours, v = 0.875 is halfway from
    // colour 3 to colour 0.
    const Color& b = colors[(i + 1) % n];
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float Daylight::LightDifference(const Color& a, const Color& b)
{
    return std::max({std::fabs(a.r * a.a - b.r * b.a), std::fabs(a.g * a.a - b.g * b.a),
                     std::fabs(a.b * a.a - b.b * b.a), std::fabs(a.a - b.a)});
}

void Daylight::Show(bool always)
{
    auto* target = image.get();
    if (!target)
        return;
    Color c = ColorAt(colors, value);
    // Compares with the colour on the target, not the last computed one, so small changes add up
    // until they reach the step.
    if (always || visibleStep <= 0.0f || LightDifference(c, target->color) >= visibleStep)
        target->color = c;
}

void Daylight::SetValue(float v)
{
    value = FractionalPart(v);
    Show(false);
}

void Daylight::SetKey(const std::string& k)
{
    for (const auto& p : palettes)
        if (p.key == k)
        {
            key = p.key;
            colors = p.colors;
            Show(true);
            return;
        }
}

} // namespace game
