/*
 * Shows a current figure against its maximum as text and as a needle that turns to its place. The
 * integer SetValue writes the text and passes the ratio to the float SetValue, which stores it
 * clamped, moves the needle and then raises OnValueChanged. Each new turn first completes the one
 * still running.
 */
#include "screens/management/HealthCapacityBar.h"
#include "platform/core/NumberFormat.h"

#include "platform/GameObject.h"
#include "platform/Numeric.h"
#include "platform/core/Utilities.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <string>

namespace game
{
using namespace platform;

std::string HealthCapacityBar::ValueText(int32_t currentValue, int32_t maxValue, int32_t bonusValue)
{
    // The sum is formed in 64 bits and saturated, so a huge bonus cannot wrap to a negative capacity.
    const int64_t total = static_cast<int64_t>(maxValue) + bonusValue;
    const auto shownTotal = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    std::string text = platform::NumberToken(currentValue) + "\u00A0/ " + platform::NumberToken(shownTotal);
    // The percentage is the bonus relative to the base maximum, not to the total: 50 on 200 shows
    // a total of 250 and a ratio of 0.25. A zero maximum is excluded because it would be the
    // divisor.
    if (bonusValue != 0 && maxValue != 0)
    {
        const float ratio = static_cast<float>(bonusValue) / static_cast<float>(maxValue);
        text += "\u00A0(" + platform::PercentToken(RoundedPercent(ratio), true) + ")";
    }
    return text;
}

void HealthCapacityBar::SetValue(int32_t currentValue, int32_t maxValue, int32_t bonusValue)
{
    // A zero maximum leaves the old text and needle in place and raises no signal.
    if (maxValue == 0)
        return;
    if (auto* text = valueText.get())
        text->SetTemplate(ValueText(currentValue, maxValue, bonusValue));
    // The cast comes before the division, so 30 of 200 gives 0.15 where integer division would
    // give 0.
    SetValue(static_cast<float>(currentValue) / static_cast<float>(maxValue));
}

float HealthCapacityBar::NeedleAngle(float ratio) const
{
    const float clamped = std::clamp(ratio, 0.0f, 1.0f);
    return minAngle + (maxAngle - minAngle) * (1.0f - clamped);
}

float HealthCapacityBar::NeedleRotation() const
{
    Image* image = neddle.get();
    if (!image)
        return 0.0f;
    auto* rt = image->gameObject()->GetComponent<RectTransform>();
    return rt ? rt->localEulerAngles.z : 0.0f;
}

// NaN needs its own test because clamp's comparisons are false for it and would let it through;
// only NaN differs from itself.
void HealthCapacityBar::SetValue(float ratio)
{
    // NaN (0 / 0 never reaches here, but a NaN figure may) is shown as an empty gauge.
    value = ratio != ratio ? 0.0f : std::clamp(ratio, 0.0f, 1.0f);
    if (Image* image = neddle.get())
    {
        auto* rt = image->gameObject()->GetComponent<RectTransform>();
        if (rt)
        {
            const float angle = NeedleAngle(value);
            // Two turns must not write the same rotation, so the running one ends before the next
            // starts.
            if (needleTween.IsActive())
                needleTween.Complete();
            if (isActiveAndEnabled())
            {
                // The callbacks hold a Ref and check it on each use, since they run after this
                // method has returned.
                Ref<RectTransform> ref(rt);
                needleTween = Tween::Rotate([ref] { return ref ? ref->localEulerAngles.z : 0.0f; },
                                            [ref](float z)
                                            {
                                                if (auto* r = ref.get())
                                                    r->localEulerAngles.z = z;
                                            },
                                            angle, needleDuration);
                needleTween.SetLink(this);
            }
            else
            {
                // While the component is inactive the needle is set at once, without a turn.
                rt->localEulerAngles.z = angle;
            }
        }
    }
    OnValueChanged.Raise(ratio);
}

void HealthCapacityBar::UpdateValue()
{
    SetValue(value);
}

void HealthCapacityBar::OnDisable()
{
    // Completing the turn keeps the needle from stopping halfway when the gauge is disabled.
    if (needleTween.IsActive())
        needleTween.Complete();
}

} // namespace game
