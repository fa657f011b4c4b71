// AchievementWonToast: one unlock toast: it slides in, waits, fades out, then removes itself.
#pragma once

#include "l10n/KText.h"
#include "platform/Component.h"
#include "platform/SceneManager.h"
#include "platform/Signal.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace game
{

class AchievementWonToast : public platform::Component
{
public:
    // The moving, fading part (a rect transform and a canvas group); none: the toast's own object.
    platform::ObjectRef toastObject;
    // Raised when the toast has removed itself.
    platform::Signal<> beingDestroyed;
    platform::Ref<platform::Image> achievementImage;
    platform::Ref<KText> achievementTitle;
    platform::Ref<KText> achievementDescription;
    float toastEntranceAnimationDuration = 0.66f;
    float toastWaitTime = 1.0f;
    float toastDisappearanceAnimationDuration = 0.2f;
    std::string achievementUnlockedSoundString = "AchievementUnlocked";

    void FillTheToast(const platform::SpritePtr& sprite, const std::string& title,
                      const std::string& description);
    // Plays the sound and slides the toast to minus half its height; after the wait it disappears.
    void ShowTheToast();
    // Fades the toast out, then destroys it and raises beingDestroyed.
    void Disappear();
    // Back where it started, not showing (something it must not cover came up); ShowTheToast starts
    // it again, without the sound. One already fading goes on.
    void Withdraw();
    bool IsShowing() const { return showing; }

private:
    platform::GameObject* Target() const;
    bool showing = false;
    bool disappearing = false;
    bool announced = false;
    // The moving part's height before its first slide.
    float startY = 0.0f;
    platform::Sequence sequence;
};

} // namespace game
