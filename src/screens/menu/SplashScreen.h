// SplashScreen: plays the splash sound part-way through the splash animation, then loads the main menu;
// a key, click or touch skips straight to the menu.
#pragma once

#include "platform/Component.h"
#include "platform/tween/Tween.h"

#include <string>

namespace game
{

class SplashAnimator;

class SplashScreen : public platform::Component
{
public:
    // The animation on the same object (taken at start when unset).
    platform::Ref<SplashAnimator> animator;
    std::string splashSceneSound = "SplashSceneSound";
    std::string loadingSceneName = "MainMenuScene";
    // Fraction of the animation after which the sound starts.
    float soundEffectPlayPoint = 0.5f;
    // Length used when there is no animator (seconds).
    float fallbackLength = 2.0f;
    // Whether a key, click or touch skips the splash.
    bool skippable = true;

    // Waits length × play point, plays the sound, waits the rest of the length, then loads the scene.
    void Start() override;
    // Skips on the player's key, click or touch.
    void Update() override;
    void OnDisable() override;
    // Stops the animation's timing and loads the menu now (once).
    void Skip();
    // Loads loadingSceneName (at the end of the frame).
    void NextScene();

    // The animation length the sequence uses.
    float AnimationLength() const;

private:
    void PlaySound();
    platform::Sequence sequence;
    bool leaving = false;
};

} // namespace game
