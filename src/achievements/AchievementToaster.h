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

    // Makes a toast under the toaster and queues it; shows it when it is the only one.
    void AddToastToQueue(const platform::SpritePtr& sprite, const std::string& title,
                         const std::string& description);
    // The head has gone: shows the next toast, if one waits.
    void ToastIsBeingDestroyed();
    // Removes every waiting and showing toast at once (a reset).
    void ClearToasts();
};

} // namespace game
