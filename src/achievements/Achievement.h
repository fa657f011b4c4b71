// Achievement: one entry of the achievement table; it unlocks, for good, at the write that makes the
// last of its properties active (unless a reset is running).
#pragma once

#include "achievements/AchievementProperty.h"
#include "platform/Signal.h"
#include "platform/render/Sprite.h"
#include "sim/KDateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game
{

class AchievementManager;

class Achievement
{
public:
    std::string id;
    // A text template; also the key of the table and of the stored record.
    std::string title;
    std::string description;
    platform::SpritePtr sprite;
    std::vector<std::string> propertyNames;
    // The named properties that exist, resolved when the achievement wakes.
    std::vector<AchievementPropertyPtr> properties;
    bool isUnlocked = false;
    KDateTime unlockedDate;
    // Raised when this achievement unlocks.
    platform::Signal<> IsUnlockedEvent;

    Achievement() = default;
    Achievement(const Achievement&) = delete;
    Achievement& operator=(const Achievement&) = delete;
    ~Achievement() { OnDestroy(); }

    bool GetIsUnlocked() const { return isUnlocked; }
    void SetIsUnlocked(bool value) { isUnlocked = value; }
    const std::string& GetTitle() const { return title; }
    const platform::SpritePtr& GetSprite() const { return sprite; }
    const std::string& GetDescription() const { return description; }
    const std::vector<std::string>& GetPropertyNames() const { return propertyNames; }
    const std::string& GetId() const { return id; }
    void SetId(std::string value) { id = std::move(value); }

    // The unlock date as "dd-MM-yyyy".
    std::string GetUnlockedDate() const { return unlockedDate.ToString(); }
    // Parses exactly "dd-MM-yyyy"; false (nothing changed) for any other text.
    bool SetUnlockedDate(std::string_view date);

    // The digits of the id read as one number (ach07 gives 7); -1 without a digit or beyond int32.
    int32_t GetIdInt() const;
    // Whether the title names a doomsday achievement ("_Doomsday" or "DOOMSDAY" in it).
    bool IsDoomsdayAchievment() const;

    // A locked achievement resolves its properties through the manager and listens to them.
    void OnAwake(AchievementManager& owner);
    // Stops listening to the resolved properties.
    void OnDestroy();
    // Unlocks when every resolved property is active and no reset is running.
    void ReEvaluateUnlockedStatus(AchievementProperty* sender);

private:
    struct Subscription
    {
        std::weak_ptr<AchievementProperty> property;
        platform::ListenerId id = 0;
    };
    std::vector<Subscription> subscriptions;
    AchievementManager* manager = nullptr;
};

using AchievementPtr = std::shared_ptr<Achievement>;

} // namespace game
