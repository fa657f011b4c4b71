/*
 * Draws one achievement card and opens its description popup on a click. Filling the card with a
 * locked achievement also subscribes to its unlock, which fills the card again with the new state.
 * The click listener lives from enable to disable, while the unlock listener lasts until the next
 * fill or the destruction of the card.
 */
#include "achievements/AchievementButton.h"

#include "achievements/AchievementCardHolder.h"
#include "achievements/AchievementPanel.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"

namespace game
{
using namespace platform;

void AchievementButton::Awake()
{
    if (!button)
        button = gameObject()->GetComponent<KelmGames::UI::KButton>();
}

void AchievementButton::OnEnable()
{
    if (auto* b = button.get())
    {
        // Remembers which button received the listener, so OnDisable removes it from that one even
        // if the button field has been changed since.
        wiredButton = b;
        clickListener = b->OnClickEvent.Add([this] { OnClick(); });
    }
}

void AchievementButton::OnDisable()
{
    if (auto* b = wiredButton.get())
        b->OnClickEvent.Remove(clickListener);
    wiredButton = {};
    hideTimer.Kill();
}

void AchievementButton::OnDestroy()
{
    StopListening();
}

void AchievementButton::StopListening()
{
    // The weak pointer lets the achievement be destroyed first; then there is nothing left to
    // unsubscribe from.
    if (auto previous = listenedTo.lock())
        previous->IsUnlockedEvent.Remove(unlockedListener);
    listenedTo.reset();
}

// Dropping the old subscription first keeps refills from stacking listeners and lets the card
// switch achievements. A null achievement or a missing button leaves the card as it was drawn,
// with no subscription.
void AchievementButton::FillTheCard(const AchievementPtr& achvmnt)
{
    StopListening();
    ach = achvmnt;
    auto* b = button.get();
    if (!ach || !b)
        return;
    if (ach->GetSprite())
        b->BackgroundSprite = ach->GetSprite();
    Color tint = ach->GetIsUnlocked() ? unlockedColor : lockedColor;
    // The same tint goes to the five button states, so hovering or pressing does not hide whether
    // the achievement is unlocked.
    b->NormalColor = b->HighlightedColor = b->PressedColor = b->SelectedColor = b->DisabledColor = tint;
    if (!ach->GetIsUnlocked())
    {
        listenedTo = ach;
        unlockedListener = ach->IsUnlockedEvent.Add([this] { UpdateOnAchievementUpdated(); });
    }
    if (auto* t = cardTitle.get())
        t->SetTextWithKey(ach->GetTitle());
    if (auto* badge = doomsdayBadge.get())
        badge->SetActive(ach->IsDoomsdayAchievment());
    if (auto* s = cardStatus.get())
        s->SetTextWithKey(ach->GetIsUnlocked() ? ach->GetUnlockedDate() : "${AchievementPanel_Locked}");
    b->SetGraphic();
}

void AchievementButton::ShowDescriptionPanel()
{
    if (!descriptionPanelTemplate || !ach)
        return;
    auto* panel = gameObject()->GetComponentInParent<AchievementPanel>();
    GameObject* panelObject = panel ? panel->gameObject() : nullptr;
    if (panelObject)
    {
        // Popups already open under the panel are hidden first, including those opened by other
        // cards.
        std::vector<AchievementCardHolder*> open;
        panelObject->GetComponentsInChildren<AchievementCardHolder>(open, true);
        for (auto* holder : open)
            if (auto* p = holder->Panel())
                p->HidePanel(true);
    }

    GameObject* object =
        SceneManager::Instantiate(descriptionPanelTemplate, gameObject(), "AchievementDescription");
    auto* holder = object->GetComponentInChildren<AchievementCardHolder>(true);
    if (!holder)
    {
        Log::Error("AchievementButton: the description template has no AchievementCardHolder");
        Destroy(object);
        return;
    }
    holder->FillTheCard(ach);

    // On the right half of its list the popup opens towards the middle.
    auto* rt = object->GetComponent<RectTransform>();
    GameObject* list = gameObject()->parent();
    auto* listRect = list ? list->GetComponent<RectTransform>() : nullptr;
    if (rt && listRect)
    {
        Rect r = listRect->rect();
        // Subtracting the rect's left edge turns the card's position into a distance from that
        // edge. With x -400 and width 800, a card at 250 gives 650, which is beyond 400, so a
        // pivot of 0.2 becomes 0.8; a card exactly in the middle is not mirrored.
        float fromLeft = gameObject()->localPosition.x - r.x;
        if (fromLeft > r.width / 2.0f)
        {
            rt->pivot.x = 1.0f - rt->pivot.x;
            rt->SetAnchoredPosition({0.0f, 0.0f});
        }
    }
    // The popup is placed while it is still a child of the card, and moves under the panel only
    // afterwards.
    if (panelObject)
        object->SetParent(panelObject);
    auto* popup = holder->Panel();
    if (!popup)
        return;
    popup->ShowPanelAnimated();
    // The popup may be gone before the delay ends, so the timer holds a Ref and checks it instead
    // of keeping a raw pointer.
    Ref<KelmGames::UI::Panel> shown(popup);
    hideTimer = Tween::DelayedCall(descriptionPanelDestroyDelay,
                                   [shown]
                                   {
                                       if (auto* p = shown.get())
                                           p->HidePanelAnimated();
                                   })
                    .SetLink(this);
}

} // namespace game
