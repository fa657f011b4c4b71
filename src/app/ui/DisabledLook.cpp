#include "app/ui/DisabledLook.h"

#include "platform/GameObject.h"

namespace app
{
using namespace platform;

DisabledLook* DisabledLook::Attach(Selectable* control, std::function<game::ExplainText()> reason)
{
    if (!control)
        return nullptr;
    GameObject* o = control->gameObject();
    auto* look = o->AddComponent<DisabledLook>();
    look->control = control;
    auto* g = o->GetComponent<CanvasGroup>();
    look->group = g ? g : o->AddComponent<CanvasGroup>();
    look->reason = std::move(reason);
    if (look->reason)
    {
        look->tooltip = o->AddComponent<InfoTooltip>();
        look->tooltip->showDelay = 0.2f;
    }
    return look;
}

void DisabledLook::LateUpdate()
{
    auto* c = control.get();
    if (!c)
        return;
    const bool enabled = c->IsInteractable();
    if (auto* g = group.get())
        g->alpha = enabled ? 1.0f : disabledAlpha;
    auto* tip = tooltip.get();
    if (!tip)
        return;
    // The reason is asked only while the pointer rests on the control (the panels stay built while
    // hidden, so their controls live through every frame of the game).
    if (enabled || !reason || !tip->IsHovered())
    {
        tip->textTemplate.clear();
        return;
    }
    game::ExplainText why = reason();
    tip->textTemplate = why.templ;
    tip->textParams = why.params;
}

} // namespace app
