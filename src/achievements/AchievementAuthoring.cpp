// The authoring operations of the achievement manager: the tables are built and edited through these.
#include "achievements/AchievementManager.h"
#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace game
{
namespace
{
std::runtime_error MissingKey(const std::string& key)
{
    return std::runtime_error("The given key '" + key + "' was not present in the dictionary.");
}
} // namespace

// The name goes into both the ordered name list and the table, so the two stay in step; a name
// already in the table changes neither and gives false.
bool AchievementManager::AddProperty(const std::string& name, AchievementActivationRule activationRule,
                                     float activationValue, float initialValue)
{
    if (properties.ContainsKey(name))
    {
        platform::Log::Warning("An achievement property named " + name +
                               " exists already; it is not added again.");
        return false;
    }
    auto p = std::make_shared<AchievementProperty>();
    p->name = name;
    p->activationRule = activationRule;
    p->activationValue = activationValue;
    p->initialValue = initialValue;
    p->Val(initialValue);
    // Set after the value is written, so a new property starts inactive whatever that write did to
    // the flag.
    p->isActive = false;
    propertyNames.push_back(name);
    properties.Add(name, std::move(p));
    return true;
}

// The title is the key, so a second achievement with the same title is refused. Property names are
// stored as plain text here and may name properties added later; they are resolved when the
// achievement wakes.
bool AchievementManager::AddAchievement(const std::string& title, const std::string& description,
                                        platform::SpritePtr sprite,
                                        const std::vector<std::string>& achievementProperties)
{
    if (achievements.ContainsKey(title))
    {
        platform::Log::Warning("An achievement titled " + title + " exists already; it is not added again.");
        return false;
    }
    auto a = std::make_shared<Achievement>();
    // The number is the count of titles before this one is added: with 7 titles present the new id
    // is ach07, and with 100 it is ach100, since the width of two is a minimum.
    a->id = fmt::format("ach{:02}", achievementTitles.size());
    a->title = title;
    a->description = description;
    a->sprite = std::move(sprite);
    a->propertyNames = achievementProperties;
    a->isUnlocked = false;
    achievementTitles.push_back(title);
    achievements.Add(title, std::move(a));
    return true;
}

// Achievements that have already woken hold shared pointers to their properties, so a property
// taken out of the table lives on for them.
void AchievementManager::RemoveProperty(const std::vector<std::string>& achievementProperties)
{
    for (const auto& name : achievementProperties)
    {
        properties.Remove(name);
        std::erase(propertyNames, name);
    }
}

void AchievementManager::RemoveAchievement(const std::vector<std::string>& achievementsString)
{
    for (const auto& title : achievementsString)
    {
        // Listening ends here because another holder of the shared pointer could keep the
        // achievement alive past its removal, and it could then still unlock.
        if (auto* a = achievements.Find(title))
            (*a)->OnDestroy();
        achievements.Remove(title);
        std::erase(achievementTitles, title);
    }
}

// Writes the activation value into the named properties in order. The first unknown name ends the
// loop with a warning: for a, missing, b the value of a has been written and b is left alone.
void AchievementManager::SetPropertyActiveTest(const std::vector<std::string>& achievementProperties)
{
    try
    {
        for (const auto& name : achievementProperties)
        {
            auto* p = properties.Find(name);
            if (!p)
                throw MissingKey(name);
            // Find points into the table; the copied shared pointer keeps the property alive even
            // if something set off by the write changes the table.
            AchievementPropertyPtr property = *p;
            property->Val(property->GetActivationValue());
        }
    }
    catch (const std::exception& e)
    {
        platform::Log::Warning(
            std::string("Exception occurred while trying to set properties active with message: ") +
            e.what());
    }
}

// Does not touch the unlocked flag itself: it activates the achievement's properties, and the
// unlock follows through their listeners if the achievement is awake. An unknown property name is
// caught inside SetPropertyActiveTest, so the loop goes on to the next title, while an unknown
// title ends it.
void AchievementManager::UnlockAchievementTest(const std::vector<std::string>& achievementsString)
{
    try
    {
        for (const auto& title : achievementsString)
        {
            auto* a = achievements.Find(title);
            if (!a)
                throw MissingKey(title);
            AchievementPtr achievement = *a;
            SetPropertyActiveTest(achievement->GetPropertyNames());
        }
    }
    catch (const std::exception& e)
    {
        platform::Log::Warning(
            std::string("Exception occurred while trying to unlock an achievement with message: ") +
            e.what());
    }
}

// Changes ids, while the table stays keyed by title. Moving 2 ids from 2 to 5 turns 2 and 3 into 5
// and 6, and the passed 4, 5 and 6 into 2, 3 and 4. Moving them back from 5 to 2 turns 5 and 6
// into 2 and 3, and 2, 3 and 4 into 4, 5 and 6.
void AchievementManager::PutAchievement(int32_t from, int32_t howMany, int32_t to)
{
    if (howMany <= 0 || from == to)
        return;
    // The achievements by id number; the block [from, from + howMany) moves to [to, to + howMany) and
    // the ones it passes over shift the other way to fill the gap.
    std::map<int32_t, AchievementPtr> byNumber;
    for (const auto& [title, a] : achievements)
        byNumber.emplace(a->GetIdInt(), a);
    auto rename = [](const AchievementPtr& a, int32_t number)
    {
        int32_t old = a->GetIdInt();
        if (old == number)
            return;
        a->SetId(fmt::format("ach{:02}", number));
        platform::Log::Info("changed {} from {} to {}", a->GetTitle(), old, number);
    };
    // New numbers are worked out for both groups before any id changes, so a renamed achievement
    // cannot be sorted into the wrong group. Ids may coincide for a moment during the renaming,
    // which does no harm because the lists hold pointers.
    std::vector<std::pair<AchievementPtr, int32_t>> passed;
    std::vector<std::pair<AchievementPtr, int32_t>> block;
    for (const auto& [number, a] : byNumber)
    {
        if (number >= from && number < from + howMany)
            block.push_back({a, number - from + to});
        else if (to > from && number >= from + howMany && number < to + howMany)
            passed.push_back({a, number - howMany});
        else if (to < from && number >= to && number < from)
            passed.push_back({a, number + howMany});
    }
    for (auto& [a, number] : passed)
        rename(a, number);
    platform::Log::Info("///////////////////////////////////");
    for (auto& [a, number] : block)
        rename(a, number);
}

} // namespace game
