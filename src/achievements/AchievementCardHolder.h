// AchievementCardHolder: the description popup of an achievement card: icon, title, description, the
// unlock date or "Locked", and for a locked achievement the progress of its counting properties.
#pragma once

#include "achievements/Achievement.h"
#include "l10n/KText.h"
#include "platform/ui/Graphic.h"
#include "ui/Panel.h"

#include <string>

namespace game
{

class AchievementManager;

class AchievementCardHolder : public platform::Component
{
public:
    platform::Ref<platform::Image> achievementImage;
    platform::Ref<KText> achievementTitle;
    platform::Ref<KText> achievementDescription;
    platform::Ref<KText> achievementUnlockedDate;
    // Shown over a locked achievement.
    platform::ObjectRef lockedImage;
    // The progress line of a locked achievement (hidden when none of its properties counts).
    platform::Ref<KText> achievementProgress;
    AchievementPtr ach;

    void Awake() override;
    void OnDestroy() override;

    // The popup's own panel (found at creation).
    KelmGames::UI::Panel* Panel();
    void FillTheCard(const AchievementPtr& achvmnt);
    void UpdateOnAchievementUpdated() { FillTheCard(ach); }

    // The progress lines of a locked achievement's counting properties, one template per line with the
    // parameters "value" and "target" filled ("Bad events in a row: 2 / 5"); empty when there is none.
    static std::string ProgressTemplate(const Achievement& achievement, TextParams& params);

private:
    void StopListening();
    platform::Ref<KelmGames::UI::Panel> panel;
    platform::ListenerId unlockedListener = 0;
    std::weak_ptr<Achievement> listenedTo;
};

} // namespace game
