/*
 * Runs one unlock toast from entrance to removal, as a chain of real-time tweens guarded by three
 * flags. ShowTheToast starts a sequence of slide, wait and callback; the callback enters
 * Disappear, which fades the toast, destroys its object and raises beingDestroyed. Withdraw can
 * break the chain before the fade begins and put the toast back, so that a later ShowTheToast
 * plays it again. Once Disappear has begun there is no way back.
 */
#include "achievements/AchievementWonToast.h"

#include "audio/AudioManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game
{
using namespace platform;

GameObject* AchievementWonToast::Target() const
{
    GameObject* target = toastObject.get();
    return target ? target : gameObject();
}

void AchievementWonToast::FillTheToast(const SpritePtr& sprite, const std::string& title,
                                       const std::string& description)
{
    if (auto* image = achievementImage.get())
        image->sprite = sprite;
    if (auto* t = achievementTitle.get())
        t->SetTextWithKey(title);
    if (auto* d = achievementDescription.get())
        d->SetTextWithKey(description);
}

void AchievementWonToast::ShowTheToast()
{
    // A second call during a run would start a rival sequence; Withdraw clears the flag to allow a
    // restart.
    if (showing)
        return;
    showing = true;
    if (auto* audio = AudioManager::Instance(); audio && !announced)
        audio->PlaySFXAudio2D(achievementUnlockedSoundString);
    GameObject* target = Target();
    auto* rt = target->GetComponent<RectTransform>();
    if (!rt)
    {
        // Without a rect transform nothing can slide, so the toast goes straight to its removal
        // and beingDestroyed still gets raised.
        Disappear();
        return;
    }
    // Only the first run records the start: announced is still false here and stays true
    // afterwards, so a restart keeps the same height.
    if (!announced)
        startY = rt->anchoredPosition().y;
    announced = true;
    Ref<RectTransform> ref(rt);
    // A part 120 units high stops at -60.
    float goal = -rt->size().y / 2.0f;
    // Real time: a toast keeps moving while an advertisement holds game time.
    Tween slide = Tween::To([ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
                            [ref](float y)
                            {
                                if (auto* r = ref.get())
                                    r->SetAnchoredPosition({r->anchoredPosition().x, y});
                            },
                            goal, toastEntranceAnimationDuration);
    // The callback holds a Ref and looks the toast up when it fires, since the object may have
    // gone during the wait.
    Ref<AchievementWonToast> self(this);
    sequence = Sequence::Create();
    sequence.Append(slide)
        .AppendInterval(toastWaitTime)
        .AppendCallback(
            [self]
            {
                if (auto* toast = self.get())
                    toast->Disappear();
            })
        .SetRealTime()
        .SetLink(gameObject());
}

void AchievementWonToast::Withdraw()
{
    if (!showing || disappearing)
        return;
    // Clearing the flag and killing the sequence belong together: a surviving sequence would still
    // reach Disappear and remove a toast that is meant to wait.
    showing = false;
    sequence.Kill();
    if (auto* rt = Target()->GetComponent<RectTransform>())
        rt->SetAnchoredPosition({rt->anchoredPosition().x, startY});
}

void AchievementWonToast::Disappear()
{
    // Lets only one fade run, so beingDestroyed is raised once at most.
    if (disappearing)
        return;
    disappearing = true;
    GameObject* target = Target();
    Ref<AchievementWonToast> self(this);
    auto finish = [self]
    {
        auto* toast = self.get();
        if (!toast || toast->IsDestroyed())
            return;
        platform::Destroy(toast->gameObject());
        toast->beingDestroyed.Raise();
    };
    auto* group = target->GetComponent<CanvasGroup>();
    if (!group)
    {
        // Without a canvas group there is nothing to fade; the removal happens within this call.
        finish();
        return;
    }
    Ref<CanvasGroup> g(group);
    Tween::To([g] { return g ? g->alpha : 0.0f; },
              [g](float a)
              {
                  if (auto* c = g.get())
                      c->alpha = a;
              },
              0.0f, toastDisappearanceAnimationDuration)
        .SetRealTime()
        .OnComplete(finish)
        .SetLink(gameObject());
}

} // namespace game
