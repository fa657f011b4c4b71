// AchievementManager: the achievement and property tables, their run-time and authoring operations,
// the unlock signal, the reset with its check-ins, and the stored records "AchievementData" and
// "AchievementPropertyData" (read at creation, written at pause and quit). Lives across scenes.
#pragma once

#include "achievements/Achievement.h"
#include "achievements/AchievementProperty.h"
#include "platform/PreferenceSlot.h"
#include "platform/Signal.h"
#include "platform/core/SerializableDictionary.h"
#include "platform/core/Singleton.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game
{

class AchievementToaster;

using AchievementsDictionary = platform::SerializableDictionary<std::string, AchievementPtr>;
using PropertiesDictionary = platform::SerializableDictionary<std::string, AchievementPropertyPtr>;
// Raised with the achievement that has just unlocked.
using AchievementEvent = platform::Signal<const Achievement&>;

class AchievementManager : public platform::Singleton<AchievementManager>
{
public:
    static constexpr std::string_view kAchievementDataKey = "AchievementData";
    static constexpr std::string_view kPropertyDataKey = "AchievementPropertyData";

    // The toaster of the same object (taken at creation when unset).
    platform::Ref<AchievementToaster> toaster;
    // Title → achievement, in creation order (the titles again in achievementTitles).
    AchievementsDictionary achievements;
    std::vector<std::string> achievementTitles;
    // Name → property, in creation order (the names again in propertyNames).
    PropertiesDictionary properties;
    std::vector<std::string> propertyNames;
    AchievementEvent OnAchievementUnlocked;
    // Raised after ResetAchievements locked every achievement again.
    platform::Signal<> OnAchievementsReset;
    // Raised after the stored records were read at creation (whether or not they could be used).
    platform::Signal<> OnAchievementDataLoaded;
    int32_t checkedInPropertyCount = 0;
    bool allPropertiesReset = true;
    // Today's date in UTC; tests set their own clock.
    std::function<std::chrono::sys_days()> clock;

    // Takes the toaster, reads the stored records, then wakes every achievement in table order.
    void Awake() override;
    // Moves the object to the persistent objects.
    void Start() override;
    // Every achievement stops listening to its properties.
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Run-time operations.
    std::vector<AchievementPropertyPtr> GetProperties(const std::vector<std::string>& names) const;
    float GetPropertyValue(const std::string& propertyName) const;
    void SetPropertyValue(const std::string& propertyName, float propertyValue);
    // Every achievement ordered by the number in its id (equal numbers in table order).
    std::vector<AchievementPtr> GetAchievements() const;
    bool GetAchievementUnlockedState(const std::string& achievementTitle) const;
    bool GetAchievementUnlockedStateById(const std::string& achievementId) const;
    // The first achievement (table order) with this id; null when none.
    AchievementPtr FindById(const std::string& achievementId) const;
    // Queues the achievement's toast.
    void ShowAchievementUnlockedCard(const Achievement& achievement);
    // Sets the properties of every achievement with this id to their activation values.
    void UnlockAchievementById(const std::string& id);
    // Writes every property's initial value; no achievement unlocks until all have checked in.
    void ResetAllProperties();
    void PropertyCheckIn();
    bool IsAllPropertiesReset() const { return allPropertiesReset; }
    std::chrono::sys_days TodayUtc() const;

    // Authoring operations: the tables are built through these when the manager is configured.
    bool AddProperty(const std::string& name, AchievementActivationRule activationRule, float activationValue,
                     float initialValue);
    bool AddAchievement(const std::string& title, const std::string& description, platform::SpritePtr sprite,
                        const std::vector<std::string>& achievementProperties);
    void RemoveProperty(const std::vector<std::string>& achievementProperties);
    void RemoveAchievement(const std::vector<std::string>& achievementsString);
    void SetPropertyActiveTest(const std::vector<std::string>& achievementProperties);
    void UnlockAchievementTest(const std::vector<std::string>& achievementsString);
    // Moves the block of `howMany` achievements whose id numbers start at `from` so that it starts at
    // `to`, renumbering the achievements in between (an authoring aid).
    void PutAchievement(int32_t from, int32_t howMany, int32_t to);

    // The stored records: read at creation; written at pause and quit. A stored text that could not
    // be read is kept (never written over) until the player resets the achievements.
    void LoadAchievementData();
    void SaveAchievementData();
    // The player's explicit clear: every achievement locked, every property at its initial value, and
    // both stored records replaced at once (also one that could not be read).
    void ResetAchievements();
    // Whether a stored record could not be read (and is kept as it was).
    bool IsStoredDataUnreadable() const;
    const platform::PreferenceSlot& AchievementSlot() const { return achievementSlot; }
    const platform::PreferenceSlot& PropertySlot() const { return propertySlot; }

    // The stored texts of the tables as they are now.
    std::string AchievementDataText() const;
    std::string PropertyDataText() const;

private:
    platform::PreferenceSlot achievementSlot{std::string(kAchievementDataKey)};
    platform::PreferenceSlot propertySlot{std::string(kPropertyDataKey)};
};

} // namespace game
