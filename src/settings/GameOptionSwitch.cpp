/*
 * Ties one button to a bool of the game options chosen by a member pointer. While enabled it keeps
 * two listeners: the click turns the member over, and the options signal redraws the label.
 */
#include "settings/GameOptionSwitch.h"

#include "platform/GameObject.h"

namespace game
{

void GameOptionSwitch::OnEnable()
{
    // The options may have changed while this was disabled and not listening.
    Show();
    if (auto* manager = GameOptionsManager::Instance(); manager && !heard)
    {
        heard = manager;
        optionsListener = manager->OnOptionsChanged.Add([this](const GameOptions&) { Show(); });
    }
    // Checked after the options subscription, so the label follows the options even without a
    // button.
    auto* k = button.get();
    if (!k || !k->Button() || wired)
        return;
    wired = k->Button();
    clickListener = k->Button()->onClick.Add([this] { Toggle(); });
}

void GameOptionSwitch::OnDisable()
{
    if (auto* b = wired.get())
        b->onClick.Remove(clickListener);
    wired = {};
    if (auto* manager = heard.get())
        manager->OnOptionsChanged.Remove(optionsListener);
    heard = {};
}

bool GameOptionSwitch::IsOn() const
{
    // With no member set the switch reads as off.
    return member && GameOptionsManager::Current().*member;
}

void GameOptionSwitch::Toggle()
{
    auto* manager = GameOptionsManager::Instance();
    if (!manager || !member)
        return;
    GameOptions changed = manager->Options();
    changed.*member = !(changed.*member);
    manager->SetOptions(changed);
    Show();
}

void GameOptionSwitch::Show()
{
    if (auto* t = stateText.get())
        t->SetTextWithKey(IsOn() ? "${Settings_On}" : "${Settings_Off}");
}

} // namespace game
