// CircleAnimation: one case marker's "Fade" animation (a kept tween over normalized time 0..1), its
// pause on the last frame, and its release after an idle delay.
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace game
{

class CircleAnimation : public platform::Component
{
public:
    static constexpr float kPausedTime = 0.99f;

    // Seconds of one play of "Fade".
    float fadeDuration = 1.2f;
    // Draws the marker at a normalized time of "Fade" (0 start, 1 end); the look of the marker.
    std::function<void(float)> pose;
    bool pauseOnAnimationEnd = false;
    bool destroyOnIdle = false;
    float destroyOnIdleDelay = 3.0f;
    float idleTime = 0.0f;
    // Instead of destroying the idle marker, hand it back (to a pool); destroyed when unset.
    std::function<void(platform::GameObject*)> release;

    platform::Signal<> OnAnimationEnd;
    platform::Signal<> OnDestroyObject;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // "Fade" from its start at speed 1.
    void Play();
    // "Fade" frozen at normalized time 0.99, speed 0.
    void Pause();
    void AnimatorSetActive(bool playState);
    // Called when "Fade" reaches its end.
    void OnAnimationEndAction();

    bool IsPlaying() const { return speed > 0.0f; }
    float NormalizedTime() const { return normalizedTime; }

private:
    void MakeFade();
    void ShowPose(float t);

    platform::Tween fade;
    float speed = 0.0f;
    float normalizedTime = 0.0f;
    bool destroyRaised = false;
};

} // namespace game
