/*
 * Runs a debug panel over the game's event and achievement managers. Start fills two dropdowns
 * with text entries, the step methods move the choice, and the show and unlock methods read the
 * chosen text back to find what to act on. Flip and Refresh share the switches list, whose getters
 * and setters are supplied from outside, so it must be filled before they have an effect.
 */
#include "app/game/DebugMenu.h"

#include "achievements/AchievementManager.h"
#include "flow/GameEventManager.h"
#include "platform/Log.h"
#include "platform/core/Utilities.h"
#include "platform/input/Input.h"

namespace app
{
using namespace platform;

void DebugMenu::Start()
{
    if (auto* dd = eventIds.get())
    {
        dd->ClearOptions();
        dd->AddOptions(EventIds());
        dd->SetValueWithoutNotify(0);
        dd->RefreshShownValue();
    }
    if (auto* dd = achievementIds.get())
    {
        dd->ClearOptions();
        dd->AddOptions(AchievementEntries());
        dd->SetValueWithoutNotify(0);
        dd->RefreshShownValue();
    }
    Refresh();
}

void DebugMenu::Update()
{
    if (Input::GetKeyDown(KeyCode::F12))
        Toggle();
}

void DebugMenu::Toggle()
{
    auto* p = panel.get();
    if (!p)
        return;
    // Flags may change while the panel is closed, so the captions are read again just before it
    // opens.
    if (!p->isOpen())
        Refresh();
    p->TooglePanel();
}

void DebugMenu::Flip(size_t index)
{
    if (index >= switches.size())
        return;
    Switch& s = switches[index];
    if (s.get && s.set)
        s.set(!s.get());
    // Repaints from the getters, so the caption shows what the flag really became.
    Refresh();
}

void DebugMenu::Refresh()
{
    for (auto& s : switches)
    {
        bool on = s.get && s.get();
        if (auto* text = s.state.get())
            text->SetText(on ? "ON" : "OFF");
        if (auto* bg = s.background.get())
            bg->color = on ? onColor : offColor;
    }
}

std::vector<std::string> DebugMenu::EventIds() const
{
    std::vector<std::string> ids;
    if (auto* events = game::GameEventManager::Instance())
        for (const auto& e : events->events)
            ids.push_back(e._id);
    return ids;
}

namespace
{
// Moves a list's choice by delta, wrapping around.
void StepChoice(Dropdown* dd, int delta)
{
    if (!dd || dd->options.empty())
        return;
    // Signed on purpose: a negative delta mixed with an unsigned size would wrap to a huge number.
    int count = static_cast<int>(dd->options.size());
    // With 5 options, value 0 and delta -1, -1 % 5 is -1, plus 5 gives 4, the last entry.
    dd->SetValue(((dd->value() + delta) % count + count) % count);
}

// The chosen entry of a list; empty when it has none.
std::string Chosen(Dropdown* dd)
{
    if (!dd || dd->options.empty())
        return {};
    return dd->options[static_cast<size_t>(dd->value())].text;
}
} // namespace

void DebugMenu::StepEvent(int delta)
{
    StepChoice(eventIds.get(), delta);
}

void DebugMenu::ShowSelectedEvent()
{
    auto* events = game::GameEventManager::Instance();
    const std::string id = Chosen(eventIds.get());
    if (!events || id.empty())
    {
        Log::Warning("Debug menu: no event to show");
        return;
    }
    Log::Info("Debug menu: showing event {}", id);
    events->ShowEvent(id);
}

std::vector<std::string> DebugMenu::AchievementEntries() const
{
    std::vector<std::string> entries;
    if (auto* manager = game::AchievementManager::Instance())
        for (const auto& a : manager->GetAchievements())
        {
            std::string key = Utilities::ToDeletedKeyChars(a->GetTitle());
            // Searching backwards from position 0 tests the start only; the prefix is 12
            // characters long.
            if (key.rfind("Achievement_", 0) == 0)
                key = key.substr(12);
            // The id comes first and must hold no space, because UnlockSelectedAchievement cuts
            // the entry at the first one.
            entries.push_back(a->GetId() + " " + key);
        }
    return entries;
}

void DebugMenu::StepAchievement(int delta)
{
    StepChoice(achievementIds.get(), delta);
}

void DebugMenu::UnlockSelectedAchievement()
{
    auto* manager = game::AchievementManager::Instance();
    const std::string entry = Chosen(achievementIds.get());
    if (!manager || entry.empty())
    {
        Log::Warning("Debug menu: no achievement to unlock");
        return;
    }
    // "ach58 WinDifficultyEASY" gives "ach58"; an entry without a space is taken whole.
    std::string id = entry.substr(0, entry.find(' '));
    if (auto achievement = manager->FindById(id))
    {
        Log::Info("Debug menu: unlocking achievement {}", id);
        manager->UnlockAchievementTest({achievement->GetTitle()});
    }
}

void DebugMenu::ResetAchievements()
{
    if (auto* manager = game::AchievementManager::Instance())
    {
        Log::Info("Debug menu: resetting every achievement");
        manager->ResetAchievements();
    }
}

} // namespace app
