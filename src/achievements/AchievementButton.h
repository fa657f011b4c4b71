// AchievementButton: one card of the achievement panel: the achievement's icon tinted by its state, and
// a click that opens the achievement's description popup for a moment.
#pragma once

#include "achievements/Achievement.h"
#include "l10n/KText.h"
#include "platform/Math.h"
#include "platform/SceneManager.h"
#include "platform/tween/Tween.h"
#include "ui/KButton.h"

namespace game
{

class AchievementButton : public platform::Component
{
public:
    platform::Ref<KelmGames::UI::KButton> button;
    // Makes the description popup (an object with an AchievementCardHolder and a Panel).
    platform::ObjectTemplate descriptionPanelTemplate;
    float descriptionPanelDestroyDelay = 1.5f;
    platform::Color unlockedColor{1, 1, 1, 1};
    platform::Color lockedColor{0.5f, 0.5f, 0.5f, 0.5f};
    AchievementPtr ach;
    // Optional texts under the icon: the title, and the unlock date or "Locked".
    platform::Ref<KText> cardTitle;
    platform::Ref<KText> cardStatus;
    // Optional mark shown on a doomsday achievement's card.
    platform::ObjectRef doomsdayBadge;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void FillTheCard(const AchievementPtr& achvmnt);
    // Opens the popup over the panel (mirrored on the right half) and hides it after the delay.
    void ShowDescriptionPanel();
    void UpdateOnAchievementUpdated() { FillTheCard(ach); }
    void OnClick() { ShowDescriptionPanel(); }

private:
    void StopListening();
    platform::ListenerId unlockedListener = 0;
    std::weak_ptr<Achievement> listenedTo;
    platform::Ref<KelmGames::UI::KButton> wiredButton;
    platform::ListenerId clickListener = 0;
    platform::Tween hideTimer;
};

} // namespace game
