// InsightPanel: what the breakdown and event log panels share: their modal panel, the close button
// wired while enabled, and a fresh Refresh when the player's record loads while the panel is open.
#pragma once

#include "platform/Component.h"
#include "state/PlayerInfoLoadedListener.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

namespace game
{

class InsightPanel : public platform::Component
{
public:
    platform::Ref<KelmGames::UI::Panel> panel;
    platform::Ref<KelmGames::UI::KButton> closeButton;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    bool IsOpen() const;
    void HidePanelAnimated();
    // Draws the panel's content from the running game again.
    virtual void Refresh() = 0;

protected:
    // Opens the panel and draws its content.
    void ShowAndRefresh();

private:
    platform::Ref<KelmGames::UI::KButton> wiredClose;
    platform::ListenerId closeListener = 0;
    PlayerInfoLoadedListener playerInfoListener{[this](bool isLoaded)
                                                {
                                                    if (isLoaded && IsOpen())
                                                        Refresh();
                                                }};
};

} // namespace game
