// The stored records of the achievement manager: "AchievementData" (title → unlocked, date) and
// "AchievementPropertyData" (name → value, active), read once at creation and written at pause and quit.
#include "achievements/AchievementManager.h"
#include "achievements/AchievementSaveFormat.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

#include <stdexcept>

namespace game
{
namespace
{
// The preference store as the log names it.
std::string StoreName()
{
    auto& store = platform::PreferenceStore::Current();
    if (auto* sqlite = dynamic_cast<platform::SqlitePreferenceStore*>(&store))
        return "the preference store " + sqlite->File().string();
    return "the preference store";
}

// A failure of the load: the step that failed and the reason.
struct LoadFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
} // namespace

std::string AchievementManager::AchievementDataText() const
{
    AchievementSaveDict dict;
    for (const auto& [title, a] : achievements)
        dict.Add(title, {BoolText(a->GetIsUnlocked()), a->GetUnlockedDate()});
    return ToJson(dict);
}

std::string AchievementManager::PropertyDataText() const
{
    PropertySaveDict dict;
    for (const auto& [name, p] : properties)
        dict.Add(name, {NumberText(p->Val()), BoolText(p->GetIsActive())});
    return ToJson(dict);
}

void AchievementManager::LoadAchievementData()
{
    // Both texts are read first: a slot saves only once its stored value has been read.
    std::optional<std::string> achievementText = achievementSlot.Read();
    std::optional<std::string> propertyText = propertySlot.Read();
    // Which record the load had reached when it stopped: a stored record not (wholly) applied is kept.
    enum class Step
    {
        Achievements,
        Properties,
        Done
    } step = Step::Achievements;
    try
    {
        if (!achievementText)
            throw LoadFailure(achievementSlot.GetState() == platform::PreferenceSlot::State::Empty
                                  ? "nothing is stored under \"AchievementData\" yet"
                                  : "\"AchievementData\" is stored as another kind of value");
        AchievementSaveDict stored = AchievementSaveDictFromJson(*achievementText);
        for (const auto& [title, values] : stored)
        {
            auto* a = achievements.Find(title);
            if (!a)
                throw LoadFailure("The given key '" + title + "' was not present in the dictionary.");
            bool unlocked = ParseBoolText(values.isUnlocked);
            if (!KDateTime::TryParse(values.unlockedDate))
                throw LoadFailure("String '" + values.unlockedDate +
                                  "' was not recognized as a valid DateTime (dd-MM-yyyy).");
            (*a)->SetIsUnlocked(unlocked);
            (*a)->SetUnlockedDate(values.unlockedDate);
        }
        step = Step::Properties;
        if (!propertyText)
            throw LoadFailure(propertySlot.GetState() == platform::PreferenceSlot::State::Empty
                                  ? "nothing is stored under \"AchievementPropertyData\" yet"
                                  : "\"AchievementPropertyData\" is stored as another kind of value");
        PropertySaveDict stored2 = PropertySaveDictFromJson(*propertyText);
        for (const auto& [name, values] : stored2)
        {
            auto* p = properties.Find(name);
            if (!p)
                throw LoadFailure("The given key '" + name + "' was not present in the dictionary.");
            float value = ParseNumberText(values.val);
            bool active = ParseBoolText(values.isActive);
            (*p)->Val(value);
            (*p)->SetIsActive(active);
        }
        step = Step::Done;
    }
    catch (const std::exception& e)
    {
        platform::Log::Warning(
            "Error occurred while trying to load Achievement and AchievementProperty data from " +
            StoreName() + " with message: " + e.what());
        // A stored text that was there but could not be used is kept: the first failing record and,
        // when the achievements failed, the properties that were never applied.
        auto keep = [&](platform::PreferenceSlot& slot, const std::string& why)
        {
            if (slot.GetState() == platform::PreferenceSlot::State::Read)
                slot.Reject(why);
        };
        if (step == Step::Achievements)
        {
            keep(achievementSlot, e.what());
            keep(propertySlot, "it was not read because \"AchievementData\" could not be read");
        }
        else if (step == Step::Properties)
            keep(propertySlot, e.what());
    }
    OnAchievementDataLoaded.Raise();
}

void AchievementManager::SaveAchievementData()
{
    auto save = [](platform::PreferenceSlot& slot, std::string text)
    {
        if (!slot.CanSave())
            return; // the slot has said why, once
        if (!slot.Save(std::move(text)))
            throw std::runtime_error("the preference store did not take \"" + slot.Key() + "\"");
    };
    try
    {
        save(achievementSlot, AchievementDataText());
        save(propertySlot, PropertyDataText());
    }
    catch (const std::exception& e)
    {
        platform::Log::Warning(
            "Error occurred while trying to save Achievement and AchievementProperty data to " + StoreName() +
            " with message: " + e.what());
    }
}

void AchievementManager::ResetAchievements()
{
    for (const auto& [title, a] : achievements)
    {
        a->SetIsUnlocked(false);
        a->unlockedDate = KDateTime();
        a->OnAwake(*this);
    }
    ResetAllProperties();
    bool stored = achievementSlot.Replace(AchievementDataText());
    stored = propertySlot.Replace(PropertyDataText()) && stored;
    if (!stored)
        platform::Log::Warning(
            "Error occurred while trying to save Achievement and AchievementProperty data to " + StoreName() +
            " with message: the preference store did not take the reset records");
    OnAchievementsReset.Raise();
}

bool AchievementManager::IsStoredDataUnreadable() const
{
    return achievementSlot.GetState() == platform::PreferenceSlot::State::Unreadable ||
           propertySlot.GetState() == platform::PreferenceSlot::State::Unreadable;
}

} // namespace game
