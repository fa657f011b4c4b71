// TimeController: the day clock. Counts the day down every frame at the chosen speed, raises
// the day-end signal, and can be paused by any number of holders, each by a text key.
#pragma once

#include "platform/Signal.h"
#include "platform/core/Singleton.h"

#include <string>
#include <vector>

namespace game
{

class TimeController : public platform::Singleton<TimeController>
{
public:
    float dayDuration = 12.0f;
    float timeScale = 1.0f;
    float currentDuration = 12.0f;
    std::vector<std::string> pauserList;

    platform::Signal<> OnDayStart;
    platform::Signal<> OnDayEnd;
    platform::Signal<float> OnTimeScaleChanged;
    platform::Signal<> OnPause;
    platform::Signal<> OnResume;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // 0 at the start of a day, rising to 1 at its end.
    float NormalizedTime() const { return 1.0f - currentDuration / dayDuration; }
    bool IsPaused() const { return !pauserList.empty(); }
    float TimeScale() const { return timeScale; }

    void PauseWithKey(const std::string& key);
    void ResumeWithKey(const std::string& key);
    // Ignored for scale <= 0; otherwise raises OnTimeScaleChanged even when the value is unchanged.
    void SetTimeScale(float scale);

    // The countdown step of one frame (pure; used by Update).
    static float CountDown(float current, float frameTime, float scale, float dayLength);
};

} // namespace game
