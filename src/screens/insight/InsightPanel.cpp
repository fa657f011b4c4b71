/*
 * Handles opening, closing and the close button for panels that supply their own Refresh.
 * ShowAndRefresh opens first, then draws.
 */
#include "screens/insight/InsightPanel.h"

namespace game
{

void InsightPanel::OnEnable()
{
    playerInfoListener.Listen();
    // Start runs OnEnable again, so `wiredClose` keeps the handler from being added twice; it also
    // remembers which button OnDisable must detach.
    if (auto* b = closeButton.get(); b && !wiredClose)
    {
        wiredClose = closeButton;
        closeListener = b->OnClickEvent.Add([this] { HidePanelAnimated(); });
    }
}

void InsightPanel::Start()
{
    OnEnable();
}

void InsightPanel::OnDisable()
{
    playerInfoListener.Stop();
    if (auto* b = wiredClose.get())
        b->OnClickEvent.Remove(closeListener);
    wiredClose = {};
}

bool InsightPanel::IsOpen() const
{
    auto* p = panel.get();
    return p && p->isOpen();
}

void InsightPanel::HidePanelAnimated()
{
    if (auto* p = panel.get())
        p->HidePanelAnimated();
}

void InsightPanel::ShowAndRefresh()
{
    if (auto* p = panel.get())
        p->ShowPanelAnimated();
    Refresh();
}

} // namespace game
