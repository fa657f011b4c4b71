/*
 * Drives a marker from one kept tween whose ticks go through ShowPose. Play and Pause both restart
 * the idle count, which Update advances even while the fade runs; once it passes the delay, the
 * marker is released or destroyed.
 */
#include "map/points/CircleAnimation.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace game
{

void CircleAnimation::Awake()
{
    MakeFade();
    fade.Pause();
    ShowPose(0.0f);
}

void CircleAnimation::MakeFade()
{
    float duration = fadeDuration > 0.0f ? fadeDuration : 0.01f;
    // Without auto-kill the finished tween stays usable for the next Restart or Goto.
    fade = platform::Tween::Float(0.0f, 1.0f, duration, [this](float t) { ShowPose(t); })
               .SetEase(platform::Ease::Linear)
               .SetAutoKill(false)
               .SetLink(this)
               .OnComplete([this] { OnAnimationEndAction(); });
}

void CircleAnimation::ShowPose(float t)
{
    normalizedTime = t;
    if (pose)
        pose(t);
}

void CircleAnimation::Play()
{
    if (!fade.IsActive())
        MakeFade();
    fade.Restart();
    speed = 1.0f;
    idleTime = 0.0f;
    destroyRaised = false;
    ShowPose(0.0f);
}

void CircleAnimation::Pause()
{
    if (!fade.IsActive())
        MakeFade();
    // Goto takes seconds: 0.99 of a 1.2 second fade is 1.188.
    fade.Goto(kPausedTime * fade.Duration());
    fade.Pause();
    speed = 0.0f;
    idleTime = 0.0f;
    ShowPose(kPausedTime);
}

void CircleAnimation::AnimatorSetActive(bool playState)
{
    if (playState)
        Play();
    else
        Pause();
}

void CircleAnimation::OnAnimationEndAction()
{
    // Raised before the pause, so listeners still see IsPlaying as true.
    OnAnimationEnd.Raise();
    if (pauseOnAnimationEnd)
        Pause();
}

void CircleAnimation::Update()
{
    if (destroyOnIdle && idleTime > destroyOnIdleDelay)
    {
        idleTime = 0.0f;
        // Keeps OnDestroy from raising the signal a second time; Play clears it for a reused
        // marker.
        destroyRaised = true;
        OnDestroyObject.Raise();
        if (release)
            release(gameObject());
        else
            platform::Destroy(gameObject());
        return;
    }
    idleTime += platform::Time::deltaTime();
}

void CircleAnimation::OnDestroy()
{
    if (!destroyRaised)
    {
        destroyRaised = true;
        OnDestroyObject.Raise();
    }
}

} // namespace game
