/*
 * Shows achievement toasts one at a time from a queue whose front is the current one. Toasts are
 * instantiated when queued, and the end of one brings up the next through its beingDestroyed
 * signal. While a holding screen is active, LateUpdate withdraws the front toast, and shows it
 * again afterwards.
 */
#include "achievements/AchievementToaster.h"

#include "achievements/AchievementWonToast.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace game
{

void AchievementToaster::AddToastToQueue(const platform::SpritePtr& sprite, const std::string& title,
                                         const std::string& description)
{
    if (!achievementToastGO)
        return;
    auto* object = platform::SceneManager::Instantiate(achievementToastGO, gameObject(), "AchievementToast");
    auto* toast = object->GetComponentInChildren<AchievementWonToast>(true);
    if (!toast)
    {
        platform::Log::Error("AchievementToaster: the toast template has no AchievementWonToast");
        platform::Destroy(object);
        return;
    }
    toast->FillTheToast(sprite, title, description);
    toast->beingDestroyed.Add([this] { ToastIsBeingDestroyed(); });
    toastQueue.emplace_back(toast);
    // Only a toast alone in the queue starts at once; later ones wait for those ahead.
    if (toastQueue.size() == 1 && !IsHeld())
        toast->ShowTheToast();
}

void AchievementToaster::ToastIsBeingDestroyed()
{
    if (!toastQueue.empty())
        toastQueue.pop_front();
    // A toast that went away by other means (its object destroyed) is passed over.
    if (auto* head = Head(); head && !IsHeld())
        head->ShowTheToast();
}

// Drops references at the front whose toast is gone, so a null result means the queue is empty.
AchievementWonToast* AchievementToaster::Head()
{
    while (!toastQueue.empty() && !toastQueue.front().get())
        toastQueue.pop_front();
    return toastQueue.empty() ? nullptr : toastQueue.front().get();
}

void AchievementToaster::HoldWhileShown(platform::GameObject* screen)
{
    holder = platform::ObjectRef(screen);
}

bool AchievementToaster::IsHeld() const
{
    platform::GameObject* screen = holder.get();
    // Destroying or deactivating the screen ends the hold by itself; no release call is needed.
    return screen && !screen->IsDestroyed() && screen->activeInHierarchy();
}

void AchievementToaster::LateUpdate()
{
    auto* head = Head();
    if (!head)
        return;
    if (IsHeld())
        head->Withdraw();
    else if (!head->IsShowing())
        head->ShowTheToast();
}

void AchievementToaster::ClearToasts()
{
    for (auto& ref : toastQueue)
        if (auto* toast = ref.get())
            platform::Destroy(toast->gameObject());
    toastQueue.clear();
}

} // namespace game
