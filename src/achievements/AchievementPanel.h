// AchievementPanel: the achievements screen: one card per achievement, the normal ones and the doomsday
// ones in two lists, ordered by the number in the id.
#pragma once

#include "l10n/KText.h"
#include "platform/SceneManager.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <vector>

namespace game
{

class AchievementButton;

class AchievementPanel : public KelmGames::UI::Panel
{
public:
    // Makes one card (an object with an AchievementButton).
    platform::ObjectTemplate achievementCardGO;
    platform::ObjectRef normalAchievementContainerTransform;
    platform::ObjectRef doomsdayAchievementContainerTransform;
    platform::Ref<KelmGames::UI::KButton> exitButton;
    // Shown when a stored achievement record could not be read (and is kept): progress is not saved.
    platform::Ref<KText> storeNotice;
    // The cards made, in list order.
    std::vector<platform::Ref<AchievementButton>> cards;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void FillTheListOfAchievements();
    void ClosePanel() { HidePanelAnimated(); }

private:
    platform::Ref<KelmGames::UI::KButton> wiredExit;
    platform::ListenerId exitListener = 0;
};

} // namespace game
