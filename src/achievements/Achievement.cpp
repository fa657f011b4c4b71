/*
 * Ties an achievement to the properties that decide its unlocking. Waking resolves the property
 * names through the manager and subscribes to what was found; a property's signal then starts a
 * recount, which unlocks once the active properties number as many as the resolved ones. The
 * listeners capture a raw pointer to this object, so OnDestroy must drop them before it goes away.
 */
#include "achievements/Achievement.h"

#include "achievements/AchievementManager.h"

#include <charconv>

namespace game
{

bool Achievement::SetUnlockedDate(std::string_view date)
{
    auto parsed = KDateTime::TryParse(date);
    if (!parsed)
        return false;
    unlockedDate = KDateTime(*parsed);
    return true;
}

int32_t Achievement::GetIdInt() const
{
    std::string digits;
    for (char c : id)
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    if (digits.empty())
        return -1;
    int32_t value = -1;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || ptr != digits.data() + digits.size())
        return -1;
    return value;
}

bool Achievement::IsDoomsdayAchievment() const
{
    return title.find("_Doomsday") != std::string::npos || title.find("DOOMSDAY") != std::string::npos;
}

void Achievement::OnAwake(AchievementManager& owner)
{
    manager = &owner;
    if (isUnlocked)
        return;
    // Waking a second time would otherwise leave two listeners on the same property.
    OnDestroy();
    properties = owner.GetProperties(propertyNames);
    for (auto& p : properties)
    {
        platform::ListenerId id =
            p->requirementsMet.Add([this](AchievementProperty* sender) { ReEvaluateUnlockedStatus(sender); });
        subscriptions.push_back({p, id});
    }
}

void Achievement::OnDestroy()
{
    for (auto& s : subscriptions)
        if (auto p = s.property.lock())
            p->requirementsMet.Remove(s.id);
    subscriptions.clear();
}

void Achievement::ReEvaluateUnlockedStatus(AchievementProperty*)
{
    if (isUnlocked || !manager)
        return;
    size_t active = 0;
    for (const auto& p : properties)
        if (p->GetIsActive())
            ++active;
    if (active != properties.size() || !manager->IsAllPropertiesReset())
        return;
    // State and date are set before anyone is told, because listeners such as the achievement
    // button read both while redrawing.
    isUnlocked = true;
    unlockedDate = KDateTime(manager->TodayUtc());
    manager->ShowAchievementUnlockedCard(*this);
    manager->OnAchievementUnlocked.Raise(*this);
    IsUnlockedEvent.Raise();
}

} // namespace game
