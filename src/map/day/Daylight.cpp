#include "map/day/Daylight.h"

#include "platform/GameObject.h"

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
    const Color& b = colors[(i + 1) % n];
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Daylight::SetValue(float v)
{
    value = FractionalPart(v);
    if (auto* target = image.get())
        target->color = ColorAt(colors, value);
}

void Daylight::SetKey(const std::string& k)
{
    for (const auto& p : palettes)
        if (p.key == k)
        {
            key = p.key;
            colors = p.colors;
            SetValue(value);
            return;
        }
}

} // namespace game
