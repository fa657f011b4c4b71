// PanelTimePauser: pauses the day clock while its panel is shown (from OnShowPanel to OnHidePanel).
#pragma once

#include "clock/TimePauser.h"
#include "platform/Signal.h"
#include "ui/Panel.h"

namespace game
{

class PanelTimePauser : public TimePauser
{
public:
    platform::Ref<KelmGames::UI::Panel> panel;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Ref<KelmGames::UI::Panel> subscribed;
    platform::ListenerId showListener = 0;
    platform::ListenerId hideListener = 0;
};

} // namespace game
