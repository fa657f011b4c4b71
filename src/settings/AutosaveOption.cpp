/*
 * Cycles the autosave interval held in the game options. A click takes the current options, moves
 * the interval to the next choice, hands the whole set to the manager and redraws the label from
 * what is then current.
 */
#include "settings/AutosaveOption.h"

#include "state/GameOptions.h"

#include <array>

namespace game
{
namespace
{
// Must stay ascending, since Next takes the first larger entry, and begin with 0 (off), to which
// it wraps.
constexpr std::array<int32_t, 4> kChoices = {0, 1, 7, 30};
} // namespace

int32_t AutosaveOption::Next(int32_t days)
{
    // 5 gives 7 and 7 gives 30; 30 finds nothing larger and goes back to 0.
    for (int32_t choice : kChoices)
        if (choice > days)
            return choice;
    return kChoices.front();
}

std::string AutosaveOption::LabelTemplate(int32_t days, TextParams& params)
{
    if (days <= 0)
        return "${Settings_AutosaveOff}";
    if (days == 1)
        return "${Settings_AutosaveEveryDay}";
    params["days"] = std::to_string(days);
    return "${Settings_AutosaveEveryDays}";
}

void AutosaveOption::Start()
{
    Refresh();
}

void AutosaveOption::OnEnable()
{
    auto* b = button.get();
    if (!b || wired)
        return;
    // Remembers the button listened to, so OnDisable removes the listener from that one even if
    // button was reassigned.
    wired = button;
    clickListener = b->OnClickEvent.Add([this] { Advance(); });
}

void AutosaveOption::OnDisable()
{
    if (auto* b = wired.get())
        b->OnClickEvent.Remove(clickListener);
    wired = {};
}

void AutosaveOption::Advance()
{
    GameOptions options = GameOptionsManager::Current();
    options.autosaveDays = Next(options.autosaveDays);
    if (auto* manager = GameOptionsManager::Instance())
        manager->SetOptions(options);
    Refresh();
}

void AutosaveOption::Refresh()
{
    auto* b = button.get();
    if (!b)
        return;
    TextParams params;
    std::string label = LabelTemplate(GameOptionsManager::Current().autosaveDays, params);
    b->ComponentText = label;
    if (auto* text = dynamic_cast<KText*>(b->TextMesh.get()))
        text->SetTextWithKey(label, params);
}

} // namespace game
