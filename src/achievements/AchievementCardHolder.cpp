/*
 * Fills the detailed card of an achievement: image, texts, lock mark and, while it is locked, the
 * progress of its properties. A locked achievement is also listened to, so its unlock runs the
 * fill again, which then hides the progress and leaves no listener behind. Widgets that are not
 * set are skipped.
 */
#include "achievements/AchievementCardHolder.h"

#include "platform/GameObject.h"
#include "platform/Numeric.h"
#include "platform/core/Utilities.h"

namespace game
{
using namespace platform;

void AchievementCardHolder::Awake()
{
    Panel();
}

void AchievementCardHolder::OnDestroy()
{
    StopListening();
}

// Looks the panel up on first use, so a caller such as the achievement button gets it even before
// Awake has run.
KelmGames::UI::Panel* AchievementCardHolder::Panel()
{
    if (!panel)
        panel = gameObject()->GetComponent<KelmGames::UI::Panel>();
    return panel.get();
}

void AchievementCardHolder::StopListening()
{
    if (auto previous = listenedTo.lock())
        previous->IsUnlockedEvent.Remove(unlockedListener);
    listenedTo.reset();
}

// Joins the progress texts of the resolved properties, one per line, and puts their numbers into
// params. The result is empty when no property has such a text.
std::string AchievementCardHolder::ProgressTemplate(const Achievement& achievement, TextParams& params)
{
    std::string lines;
    int index = 0;
    for (const auto& p : achievement.properties)
    {
        // A property without a text does not use up an index, so the first line shown keeps the
        // plain parameter names.
        if (p->progressText.empty())
            continue;
        // Each line gets its own parameter names, so two counting properties show side by side.
        std::string suffix = index == 0 ? "" : std::to_string(index);
        std::string line = p->progressText;
        if (index > 0)
        {
            for (const char* name : {"value", "target"})
            {
                std::string token = std::string("${") + name + "}";
                // The second line's ${value} becomes ${value1}. The search resumes at the same
                // spot and still ends, because the replaced token no longer matches the one
                // sought.
                for (size_t at = line.find(token); at != std::string::npos; at = line.find(token, at))
                    line.replace(at, token.size(), std::string("${") + name + suffix + "}");
            }
        }
        // Progress is capped at the target: a value of 120 with a target of 100 shows 100.
        float shown = p->Val() < p->GetActivationValue() ? p->Val() : p->GetActivationValue();
        params["value" + suffix] = Utilities::ToCommaFormatString(FloatToInt32(shown));
        params["target" + suffix] = Utilities::ToCommaFormatString(FloatToInt32(p->GetActivationValue()));
        lines += (lines.empty() ? "" : "\n") + line;
        ++index;
    }
    return lines;
}

void AchievementCardHolder::FillTheCard(const AchievementPtr& achvmnt)
{
    // Must come before any new subscription, as unlockedListener holds one id and the old one
    // would be lost.
    StopListening();
    ach = achvmnt;
    if (!ach)
        return;
    bool unlocked = ach->GetIsUnlocked();
    if (auto* image = achievementImage.get())
    {
        image->sprite = ach->GetSprite();
        image->color = unlocked ? Color::White() : Color{0.75f, 0.75f, 0.75f, 1.0f};
    }
    if (auto* t = achievementTitle.get())
        t->SetTextWithKey(ach->GetTitle());
    if (auto* d = achievementDescription.get())
        d->SetTextWithKey(ach->GetDescription());
    if (auto* date = achievementUnlockedDate.get())
        date->SetTextWithKey(unlocked ? "${AchievementPanel_Unlocked} " + ach->GetUnlockedDate()
                                      : "${AchievementPanel_Locked}");
    if (auto* lockObject = lockedImage.get())
        lockObject->SetActive(!unlocked);
    if (auto* progress = achievementProgress.get())
    {
        TextParams params;
        std::string text = unlocked ? "" : ProgressTemplate(*ach, params);
        // The progress object is switched off when there is nothing to show, and back on when a
        // refill brings a locked achievement with progress texts.
        progress->gameObject()->SetActive(!text.empty());
        if (!text.empty())
            progress->SetTextWithKey(text, params);
    }
    if (!unlocked)
    {
        listenedTo = ach;
        unlockedListener = ach->IsUnlockedEvent.Add([this] { UpdateOnAchievementUpdated(); });
    }
}

} // namespace game
