/*
 * Decides from the money and the daily balance whether funds are about to run out, and turns that
 * into a looping text pulse, a sound and an open panel. The pulse doubles as the on/off state, so
 * repeated calls with an unchanged verdict do nothing.
 */
#include "screens/management/AlarmMoney.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace game
{
using namespace platform;

bool AlarmMoney::IsRunningOut(float moneyValue, float moneyIncrementValue, int32_t days)
{
    // Written as a negation so that a NaN balance also counts as not running out.
    if (!(moneyIncrementValue < 0.0f))
        return false;
    // With 300 money, a balance of -100 and 3 days the rest is 0, which already alarms; 301 would
    // not.
    const float spent = static_cast<float>(days) * moneyIncrementValue;
    return moneyValue + spent <= 0.0f;
}

void AlarmMoney::UpdateMoneyTextAnimation(float moneyValue, float moneyIncrementValue)
{
    if (IsRunningOut(moneyValue, moneyIncrementValue, moneyAlarmThreshDay))
    {
        if (pulse.IsActive())
            return;
        PlaySound(nullptr, showSound);
        if (Text* text = moneyText.get())
        {
            auto* rt = text->gameObject()->GetComponent<RectTransform>();
            Ref<RectTransform> ref(rt);
            auto get = [ref] { return ref ? ref->localScale : Vector3{1, 1, 1}; };
            auto set = [ref](Vector3 s)
            {
                if (auto* r = ref.get())
                    r->localScale = s;
            };
            pulse = Sequence::Create();
            pulse
                .Append(Tween::To(get, set, Vector3{pulseScale, pulseScale, 1.0f}, pulseHalfDuration)
                            .SetEase(Ease::OutCubic))
                .Append(Tween::To(get, set, Vector3{1, 1, 1}, pulseHalfDuration).SetEase(Ease::OutCubic))
                .SetLoops(-1);
            pulse.SetLink(text);
        }
        else
        {
            // Without a text the alarm still marks itself running, so it is shown and hidden once.
            pulse = Sequence::Create();
            pulse.AppendInterval(1.0f).SetLoops(-1);
            pulse.SetLink(this);
        }
        ShowPanelAnimated();
        return;
    }
    if (!pulse.IsActive())
        return;
    PlaySound(nullptr, hideSound);
    StopPulse();
    HidePanelAnimated();
}

void AlarmMoney::StopPulse()
{
    // The pulse is killed before the scale is reset, otherwise its next step could overwrite the
    // normal size.
    pulse.Kill();
    pulse = {};
    if (Text* text = moneyText.get())
        if (auto* rt = text->gameObject()->GetComponent<RectTransform>())
            rt->localScale = {1, 1, 1};
}

void AlarmMoney::OnDisable()
{
    if (pulse.IsActive())
        StopPulse();
}

} // namespace game
