/*
 * Runs the splash as one timed sequence: a wait, the sound, another wait, then the next scene. A
 * key press cuts the sequence short and goes to the same NextScene, and the leaving flag stops
 * later presses from loading again.
 */
#include "screens/menu/SplashScreen.h"

#include "audio/AudioManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "screens/menu/SplashAnimator.h"

#include <algorithm>

namespace game
{

float SplashScreen::AnimationLength() const
{
    float length = animator ? animator->CurrentStateLength() : fallbackLength;
    // A negative or undefined length would schedule the steps in the past.
    return length > 0.0f ? length : 0.0f;
}

void SplashScreen::Start()
{
    if (!animator)
        animator = gameObject()->GetComponent<SplashAnimator>();
    float length = AnimationLength();
    // Clamping keeps both waits from going negative. A length of 2 seconds with a point of 0.25
    // gives 0.5 seconds before the sound and 1.5 after it.
    float point = std::clamp(soundEffectPlayPoint, 0.0f, 1.0f);
    sequence = platform::Sequence::Create();
    sequence.AppendInterval(length * point)
        .AppendCallback([this] { PlaySound(); })
        .AppendInterval(length * (1.0f - point))
        .AppendCallback([this] { NextScene(); })
        .SetLink(this);
}

void SplashScreen::Update()
{
    if (skippable && platform::Input::anyKeyDown())
        Skip();
}

void SplashScreen::Skip()
{
    if (leaving)
        return;
    // Killed first, so the sequence cannot load the scene a second time.
    sequence.Kill();
    NextScene();
}

void SplashScreen::OnDisable()
{
    sequence.Kill();
}

void SplashScreen::PlaySound()
{
    if (auto* audio = AudioManager::Instance())
        audio->PlaySFXAudio2D(splashSceneSound);
}

void SplashScreen::NextScene()
{
    leaving = true;
    if (!platform::SceneManager::LoadScene(loadingSceneName))
        platform::Log::Error("SplashScreen: there is no scene named {}", loadingSceneName);
}

} // namespace game
