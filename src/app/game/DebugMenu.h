// DebugMenu: the development build's debug panel (F12) over the game manager's switches and tools.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/Panel.h"

#include <functional>
#include <string>
#include <vector>

namespace app
{

class DebugMenu : public platform::Component
{
public:
    // One switch of the game manager: its state caption and colour follow the flag.
    struct Switch
    {
        platform::Ref<platform::Text> state;
        platform::Ref<platform::Image> background;
        std::function<bool()> get;
        std::function<void(bool)> set;
    };

    platform::Ref<KelmGames::UI::Panel> panel;
    platform::Ref<platform::Dropdown> eventIds;
    platform::Ref<platform::Dropdown> achievementIds;
    std::vector<Switch> switches;
    platform::Color onColor = platform::Color::Hex(0x3DBE78);
    platform::Color offColor = platform::Color::Hex(0x2B3542);

    // Fills the event list from the event manager.
    void Start() override;
    // F12 opens and closes the panel.
    void Update() override;

    void Toggle();
    // Flips one switch and shows its new state.
    void Flip(size_t index);
    // Shows every switch's state.
    void Refresh();
    // Moves the chosen event by delta, wrapping around.
    void StepEvent(int delta);
    // Opens the chosen event's panel through the event manager.
    void ShowSelectedEvent();
    // The ids in the event list.
    std::vector<std::string> EventIds() const;

    // Moves the chosen achievement by delta, wrapping around.
    void StepAchievement(int delta);
    // Unlocks the chosen achievement through its properties (the toast and the signals follow).
    void UnlockSelectedAchievement();
    // Locks every achievement again and resets the properties; the stored records are replaced.
    void ResetAchievements();
    // "ach58 WinDifficultyEASY" for each achievement, in id order.
    std::vector<std::string> AchievementEntries() const;
};

} // namespace app
