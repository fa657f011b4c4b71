// MiniHistoryChart: the small chart in the centre of the management screen: the critical cases of the
// last weeks against the capacity, the forecast dashed after them and its summary; a click opens the
// history panel on the critical cases.
#pragma once

#include "l10n/KText.h"
#include "platform/Component.h"
#include "screens/insight/HistoryChart.h"
#include "screens/insight/HistoryPanelController.h"
#include "state/PlayerInfoLoadedListener.h"
#include "ui/KButton.h"

namespace game
{

class MiniHistoryChart : public platform::Component
{
public:
    platform::Ref<HistoryChart> chart;
    platform::Ref<KText> summaryText;
    platform::Ref<KelmGames::UI::KButton> openButton;
    platform::Ref<HistoryPanelController> historyPanel;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Refresh();

private:
    platform::Ref<KelmGames::UI::KButton> wired;
    platform::ListenerId clickListener = 0;
    PlayerInfoLoadedListener playerInfoListener{[this](bool isLoaded)
                                                {
                                                    if (isLoaded)
                                                        Refresh();
                                                }};
};

} // namespace game
