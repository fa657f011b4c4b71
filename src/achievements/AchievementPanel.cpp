/*
 * Builds the achievement cards at start and wires the exit button for as long as the panel is
 * enabled. Filling the list destroys the earlier cards and makes new ones from the manager's
 * sorted achievements, so it can be called again to refresh the screen.
 */
#include "achievements/AchievementPanel.h"

#include "achievements/AchievementButton.h"
#include "achievements/AchievementManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace game
{

void AchievementPanel::Start()
{
    Panel::Start();
    FillTheListOfAchievements();
}

void AchievementPanel::OnEnable()
{
    Panel::OnEnable();
    if (auto* b = exitButton.get())
    {
        // Remembers which button got the listener, so that OnDisable removes it from that same
        // button even if `exitButton` has been reassigned meanwhile.
        wiredExit = b;
        exitListener = b->OnClickEvent.Add([this] { ClosePanel(); });
    }
}

void AchievementPanel::OnDisable()
{
    if (auto* b = wiredExit.get())
        b->OnClickEvent.Remove(exitListener);
    wiredExit = {};
    Panel::OnDisable();
}

void AchievementPanel::FillTheListOfAchievements()
{
    for (auto& card : cards)
        if (auto* c = card.get())
            platform::Destroy(c->gameObject());
    cards.clear();
    auto* manager = AchievementManager::Instance();
    // Set before the early return, so the notice is also hidden when there is no manager.
    if (auto* notice = storeNotice.get())
        notice->gameObject()->SetActive(manager && manager->IsStoredDataUnreadable());
    if (!manager || !achievementCardGO)
        return;
    for (const auto& achievement : manager->GetAchievements())
    {
        platform::GameObject* parent = achievement->IsDoomsdayAchievment()
                                           ? doomsdayAchievementContainerTransform.get()
                                           : normalAchievementContainerTransform.get();
        auto* object = platform::SceneManager::Instantiate(achievementCardGO, parent,
                                                           "Achievement_" + achievement->GetId());
        auto* card = object->GetComponentInChildren<AchievementButton>(true);
        if (!card)
        {
            platform::Log::Error("AchievementPanel: the card template has no AchievementButton");
            // The faulty object is removed and the loop goes on, so no unfilled card stays in the
            // list.
            platform::Destroy(object);
            continue;
        }
        card->FillTheCard(achievement);
        cards.emplace_back(card);
    }
}

} // namespace game
