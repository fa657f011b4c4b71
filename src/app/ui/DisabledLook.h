// DisabledLook: a control that cannot be pressed looks it (its canvas group fades to grey) and says
// why when the pointer rests on it (a reason tooltip that shows only while it is disabled).
#pragma once

#include "app/ui/InfoTooltip.h"
#include "platform/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "screens/explain/OutcomeTexts.h"

#include <functional>

namespace app
{

class DisabledLook : public platform::Component
{
public:
    // The control whose state is shown; the group that fades.
    platform::Ref<platform::Selectable> control;
    platform::Ref<platform::CanvasGroup> group;
    float disabledAlpha = 0.42f;
    // Why the control is disabled, asked while it is; none: no tooltip.
    std::function<game::ExplainText()> reason;

    void LateUpdate() override;

    // Fades the control's own canvas group (one is added when it has none) and adds the reason's
    // tooltip to the control's object.
    static DisabledLook* Attach(platform::Selectable* control,
                                std::function<game::ExplainText()> reason = {});

private:
    platform::Ref<InfoTooltip> tooltip;
};

} // namespace app
