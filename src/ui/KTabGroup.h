// KTabGroup (a Panel holding tab pages and their buttons) and KTabPanel (one page and its tab button).
#pragma once

#include "platform/render/Sprite.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <vector>

namespace KelmGames::UI
{

class KTabPanel;

class KTabGroup : public Panel
{
public:
    platform::ObjectRef buttonGroup;
    platform::ObjectRef panelGroup;
    std::vector<platform::Ref<KTabPanel>> tabList;
    int currentIndex = 0;
    platform::Signal<int> onTabIndexChange;

    void Start() override;
    // Authoring aid: a page "Tab_n" under panelGroup and its button "TabButton_n" under buttonGroup.
    KTabPanel* AddTab();
};

class KTabPanel : public platform::Component
{
public:
    platform::Ref<KTabGroup> owner;
    platform::Ref<KButton> tabButton;
    platform::Signal<> onTabSelect;
    platform::Signal<> onTabExit;
    platform::SpritePtr activeTabButtonBG;
    platform::SpritePtr passiveTabButtonBG;

    void Awake() override;
    void OnDestroy() override;

    // Deselects every tab of the owner, then shows this page.
    void SelectTab();
    void DeselectTab();
    // Removes the tab, destroys its button and page now, and selects the first remaining tab.
    void DestroyTab();
    platform::CanvasGroup* CanvasGroup();

private:
    void SetButtonSprite(const platform::SpritePtr& sprite);
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<KButton> wired;
    platform::ListenerId clickListener = 0;
};

} // namespace KelmGames::UI
