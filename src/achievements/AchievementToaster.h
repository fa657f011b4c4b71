// AchievementToaster: on the achievement manager's object; shows one unlock toast at a time, in the
// order of the unlocks, so that toasts outlive scene changes.
#pragma once

#include "platform/Component.h"
#include "platform/SceneManager.h"
#include "platform/render/Sprite.h"

#include <deque>
#include <string>

namespace game
{

class AchievementWonToast;

class AchievementToaster : public platform::Component
{
public:
    // Makes one toast (an object with an AchievementWonToast).
    platform::ObjectTemplate achievementToastGO;
    // First in, first out; the head is the toast on screen.
    std::deque<platform::Ref<AchievementWonToast>> toastQueue;

    // Makes a toast under the toaster and queues it; shows it when it is the only one and nothing holds.
    void AddToastToQueue(const platform::SpritePtr& sprite, const std::string& title,
                         const std::string& description);
    // The head has gone: shows the next toast, if one waits and nothing holds.
    void ToastIsBeingDestroyed();
    // Removes every waiting and showing toast at once (a reset).
    void ClearToasts();

    // Toasts wait while the object shows (a popup they must not cover, such as the game over panel):
    // none starts, and one on screen goes back above the window and starts again once it has gone.
    void HoldWhileShown(platform::GameObject* screen);
    bool IsHeld() const;
    // Takes back a showing toast that a hold now covers; starts the waiting head once nothing holds.
    void LateUpdate() override;

private:
    AchievementWonToast* Head();
    platform::ObjectRef holder;
};

} // namespace game
