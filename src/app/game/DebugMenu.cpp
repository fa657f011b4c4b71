#include "app/game/DebugMenu.h"

#include "flow/GameEventManager.h"
#include "platform/Log.h"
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

void DebugMenu::StepEvent(int delta)
{
    auto* dd = eventIds.get();
    if (!dd || dd->options.empty())
        return;
    int count = static_cast<int>(dd->options.size());
    dd->SetValue(((dd->value() + delta) % count + count) % count);
}

void DebugMenu::ShowSelectedEvent()
{
    auto* dd = eventIds.get();
    auto* events = game::GameEventManager::Instance();
    if (!dd || !events || dd->options.empty())
    {
        Log::Warning("Debug menu: no event to show");
        return;
    }
    const std::string id = dd->options[static_cast<size_t>(dd->value())].text;
    Log::Info("Debug menu: showing event {}", id);
    events->ShowEvent(id);
}

} // namespace app
