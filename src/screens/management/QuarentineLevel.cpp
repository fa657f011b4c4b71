/*
 * Shows one level as an icon, a coloured percent text and, separately, a badge with a count. The
 * setters store their number even when the widgets are unset; the icon and colour are chosen from
 * the phase lists by the level.
 */
#include "screens/management/QuarentineLevel.h"
#include "platform/core/NumberFormat.h"

#include "platform/Numeric.h"

#include <algorithm>
#include <string>

namespace game
{
using namespace platform;

void QuarentineLevel::Value(float v)
{
    value = v;
    if (auto* b = button.get())
    {
        b->IconSprite = CalculateSprite(spritePhases, value);
        b->SetGraphic();
    }
    if (Text* text = quarentineText.get())
    {
        text->color = CalculateColor(colorPhases, value);
        text->SetTemplate(platform::PercentToken(RoundedPercent(value)));
    }
}

void QuarentineLevel::NotificationCount(int32_t count)
{
    notificationCount = count;
    GameObject* holder = notificationHolder.get();
    if (!holder)
        return;
    if (count <= 0)
    {
        holder->SetActive(false);
        return;
    }
    holder->SetActive(true);
    if (auto* text = holder->GetComponentInChildren<Text>(true))
        text->SetTemplate(platform::NumberToken(count));
}

Color QuarentineLevel::CalculateColor(const std::vector<Color>& colors, float v)
{
    if (colors.empty())
        return Color::White();
    const auto n = static_cast<int32_t>(colors.size());
    // The list is spread evenly over the level. With 4 colours and v = 0.3, t is 1.2: the blend
    // goes 0.2 of the way from colour 1 to colour 2. At v = 1 both indices are clamped to 3, which
    // gives the last colour.
    const float t = std::max(v, 0.0f) * static_cast<float>(n);
    const int32_t i = FloatToInt32(t);
    const auto at = [&](int32_t k) { return colors[static_cast<size_t>(std::clamp(k, 0, n - 1))]; };
    // A saturated i has no next colour index to overflow into.
    const int32_t next = i == INT32_MAX ? i : i + 1;
    return LerpColor(at(i), at(next), t - static_cast<float>(i));
}

} // namespace game
