/*
 * Runs the achievement and property tables while the game is live. Game code writes property
 * values by name; each write evaluates the property's rule, and the achievements listening to it
 * may unlock in response. Since a write can reach back into the tables, the methods here copy
 * shared pointers out before writing. Records are loaded at creation and saved at pause and quit,
 * and a reset is tracked by counting check-ins.
 */
#include "achievements/AchievementManager.h"

#include "achievements/AchievementToaster.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/core/DontDestroyOnLoadManager.h"
#include "platform/core/Utilities.h"

#include <algorithm>

namespace game
{

void AchievementManager::Awake()
{
    // A toaster assigned beforehand is kept.
    if (!toaster)
        toaster = gameObject()->GetComponent<AchievementToaster>();
    // Loading comes first, so the achievements wake on the stored state and not on the configured
    // one.
    LoadAchievementData();
    for (auto& [title, achievement] : achievements)
        achievement->OnAwake(*this);
}

void AchievementManager::Start()
{
    // Made persistent at start rather than at creation, as the other persistent objects are: moving a
    // root while its scene wakes up would leave the next root of that scene asleep.
    platform::DontDestroyOnLoadManager::DontDestroyOnLoadd(gameObject());
}

void AchievementManager::OnDestroy()
{
    for (auto& [title, achievement] : achievements)
        achievement->OnDestroy();
}

void AchievementManager::OnApplicationPause(bool paused)
{
    // Only entering the pause saves; resuming does not.
    if (paused)
        SaveAchievementData();
}

void AchievementManager::OnApplicationQuit()
{
    SaveAchievementData();
}

// Unknown names are skipped without a warning, so the result can be shorter than `names`. The
// order is that of `names`.
std::vector<AchievementPropertyPtr>
AchievementManager::GetProperties(const std::vector<std::string>& names) const
{
    std::vector<AchievementPropertyPtr> out;
    for (const auto& name : names)
        if (const auto* p = properties.Find(name))
            out.push_back(*p);
    return out;
}

float AchievementManager::GetPropertyValue(const std::string& propertyName) const
{
    if (const auto* p = properties.Find(propertyName))
        return (*p)->Val();
    platform::Log::Warning("No achievement property was defined by name " + propertyName +
                           " returning 0.0f instead.");
    return 0.0f;
}

void AchievementManager::SetPropertyValue(const std::string& propertyName, float propertyValue)
{
    // Copied first: an unlock inside the write may change the table.
    if (const auto* p = properties.Find(propertyName))
    {
        AchievementPropertyPtr property = *p;
        property->Val(propertyValue);
        return;
    }
    platform::Log::Warning("No achievement property was defined by name " + propertyName + " couldn't set " +
                           platform::Utilities::ToGeneralString(propertyValue) + " to " + propertyName + ".");
}

std::vector<AchievementPtr> AchievementManager::GetAchievements() const
{
    std::vector<AchievementPtr> out;
    for (const auto& [title, achievement] : achievements)
        out.push_back(achievement);
    // The table is in creation order, so the list is sorted by id number; the stable sort keeps
    // table order for equal numbers.
    std::stable_sort(out.begin(), out.end(),
                     [](const AchievementPtr& a, const AchievementPtr& b)
                     { return a->GetIdInt() < b->GetIdInt(); });
    return out;
}

// An unknown title gives false, the same answer as a locked achievement.
bool AchievementManager::GetAchievementUnlockedState(const std::string& achievementTitle) const
{
    const auto* a = achievements.Find(achievementTitle);
    return a && (*a)->GetIsUnlocked();
}

AchievementPtr AchievementManager::FindById(const std::string& achievementId) const
{
    for (const auto& [title, achievement] : achievements)
        if (achievement->GetId() == achievementId)
            return achievement;
    return nullptr;
}

bool AchievementManager::GetAchievementUnlockedStateById(const std::string& achievementId) const
{
    auto a = FindById(achievementId);
    return a && a->GetIsUnlocked();
}

void AchievementManager::ShowAchievementUnlockedCard(const Achievement& achievement)
{
    if (auto* t = toaster.get())
        t->AddToastToQueue(achievement.GetSprite(), achievement.GetTitle(), achievement.GetDescription());
}

// The matches are collected before any property is written, because an unlock during a write may
// change the table being walked.
void AchievementManager::UnlockAchievementById(const std::string& id)
{
    std::vector<AchievementPtr> matching;
    for (const auto& [title, achievement] : achievements)
        if (achievement->GetId() == id)
            matching.push_back(achievement);
    for (const auto& a : matching)
        SetPropertyActiveTest(a->GetPropertyNames());
}

void AchievementManager::ResetAllProperties()
{
    allPropertiesReset = false;
    std::vector<AchievementPropertyPtr> list;
    for (const auto& [name, property] : properties)
        list.push_back(property);
    // The check-in follows the write, so the flag is still false while the last property is being
    // written. With 13 properties, the first 12 check-ins only count and the 13th sets the flag.
    for (const auto& p : list)
    {
        p->ResetProperty();
        PropertyCheckIn();
    }
}

void AchievementManager::PropertyCheckIn()
{
    ++checkedInPropertyCount;
    if (checkedInPropertyCount == properties.Count())
    {
        allPropertiesReset = true;
        // Back to zero, so the next reset counts from the start.
        checkedInPropertyCount = 0;
    }
}

std::chrono::sys_days AchievementManager::TodayUtc() const
{
    if (clock)
        return clock();
    // Rounds down to midnight UTC, so 23:59 still belongs to the day that is ending.
    return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
}

} // namespace game
