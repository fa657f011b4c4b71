// EventLogPanelController: the event log of the management screen: every answered event of the game,
// the latest first, with its day, the answer chosen, its cost and effect and the days its buff has left.
#pragma once

#include "l10n/KText.h"
#include "platform/Component.h"
#include "screens/insight/TextRows.h"
#include "state/PlayerInfoLoadedListener.h"
#include "state/insight/EventLog.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <vector>

namespace game
{

class EventLogPanelController : public platform::Component
{
public:
    platform::Ref<KelmGames::UI::Panel> panel;
    platform::Ref<TextRows> rows;
    // Shown while no event has been answered.
    platform::Ref<KText> emptyText;
    platform::Ref<KText> countText;
    platform::Ref<KelmGames::UI::KButton> closeButton;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    bool IsOpen() const;
    void ShowPanelAnimated();
    void HidePanelAnimated();
    void Refresh();

    // One row of the log: the day, the event and the answer, its cost and effect, the days left.
    static TextRow RowOf(const Insight::EventLogRow& entry);

private:
    void OnPlayerInfoLoaded(bool isLoaded);

    platform::Ref<KelmGames::UI::KButton> wiredClose;
    platform::ListenerId closeListener = 0;
    PlayerInfoLoadedListener playerInfoListener{[this](bool isLoaded) { OnPlayerInfoLoaded(isLoaded); }};
};

} // namespace game
