/*
 * Shows one tab page at a time by switching canvas groups, while the page objects themselves stay
 * active. A tab button's click leads to SelectTab, which deselects the owner's tabs, stores the
 * new index in the group, reveals its own page and then raises the group's signal followed by its
 * own. A tab without an owner cannot be selected, and its position in `tabList` serves as its
 * index. AddTab builds a page and its button, and DestroyTab takes both away again.
 */
#include "ui/KTabGroup.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace KelmGames::UI
{
using namespace platform;

void KTabGroup::Start()
{
    if (tabList.empty())
        return;
    // A stored index outside the list moves to the nearest tab: with three tabs, 7 becomes 2 and
    // -1 becomes 0. The empty list has to be ruled out first, as clamp needs an upper bound no
    // lower than the lower one.
    int index = std::clamp(currentIndex, 0, static_cast<int>(tabList.size()) - 1);
    if (auto* tab = tabList[static_cast<size_t>(index)].get())
        tab->SelectTab();
}

KTabPanel* KTabGroup::AddTab()
{
    // Without a dedicated parent, pages or buttons go directly under the group's own element.
    GameObject* pages = panelGroup ? panelGroup.get() : gameObject();
    GameObject* buttons = buttonGroup ? buttonGroup.get() : gameObject();
    std::string n = std::to_string(tabList.size());
    GameObject* page = pages->AddChild("Tab_" + n);
    page->AddComponent<RectTransform>()->Stretch();
    page->AddComponent<Image>();
    page->AddComponent<platform::CanvasGroup>();
    auto* tab = page->AddComponent<KTabPanel>();
    GameObject* buttonObject = buttons->AddChild("TabButton_" + n);
    buttonObject->AddComponent<RectTransform>();
    auto* image = buttonObject->AddComponent<Image>();
    auto* platformButton = buttonObject->AddComponent<Button>();
    platformButton->targetGraphic = image;
    auto* kb = buttonObject->AddComponent<KButton>();
    kb->BackgroundImage = image;
    GameObject* label = buttonObject->AddChild("Text");
    label->AddComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->SetText("Tab_" + n);
    text->color = Color::Black();
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    kb->TextMesh = text;
    // The label is stored here as well because SetGraphic writes ComponentText into TextMesh and
    // would otherwise blank it.
    kb->ComponentText = "Tab_" + n;
    tab->owner = this;
    tab->tabButton = kb;
    // The button is a separate object that may outlast the tab, so the listener holds a checked
    // reference and not the raw pointer.
    kb->OnClickEvent.AddBound(
        [t = Ref<KTabPanel>(tab)]
        {
            if (auto* p = t.get())
                p->SelectTab();
        });
    tabList.emplace_back(tab);
    return tab;
}

void KTabPanel::Awake()
{
    if (auto* b = tabButton.get())
    {
        wired = b;
        clickListener = b->OnClickEvent.AddBound([this] { SelectTab(); });
    }
}

void KTabPanel::OnDestroy()
{
    if (auto* b = wired.get())
        b->OnClickEvent.Remove(clickListener);
}

platform::CanvasGroup* KTabPanel::CanvasGroup()
{
    if (!canvasGroup)
        canvasGroup = gameObject()->GetComponent<platform::CanvasGroup>();
    return canvasGroup.get();
}

void KTabPanel::SetButtonSprite(const SpritePtr& sprite)
{
    // No sprite means the button keeps its present look; it is not cleared.
    if (!sprite)
        return;
    if (auto* b = tabButton.get())
    {
        // SetGraphic applies BackgroundSprite, so the sprite goes there as well as on the image.
        b->BackgroundSprite = sprite;
        if (auto* image = b->gameObject()->GetComponent<Image>())
            image->sprite = sprite;
        b->SetGraphic();
    }
}

void KTabPanel::SelectTab()
{
    KTabGroup* group = owner.get();
    if (!group)
        return;
    // A copy is walked because DeselectTab raises onTabExit, and a handler may add or remove tabs
    // during the loop.
    std::vector<Ref<KTabPanel>> tabs = group->tabList;
    for (auto& t : tabs)
        if (auto* p = t.get())
            p->DeselectTab();
    // Searched only after those handlers ran, so the index fits the list as it is now. A tab that
    // is not in the list leaves currentIndex unchanged.
    for (size_t i = 0; i < group->tabList.size(); ++i)
        if (group->tabList[i].get() == this)
            group->currentIndex = static_cast<int>(i);
    if (auto* cg = CanvasGroup())
    {
        cg->alpha = 1;
        cg->interactable = true;
        cg->blocksRaycasts = true;
    }
    SetButtonSprite(activeTabButtonBG);
    group->onTabIndexChange.Raise(group->currentIndex);
    onTabSelect.Raise();
}

void KTabPanel::DeselectTab()
{
    if (auto* cg = CanvasGroup())
    {
        cg->alpha = 0;
        cg->interactable = false;
        cg->blocksRaycasts = false;
    }
    SetButtonSprite(passiveTabButtonBG);
    onTabExit.Raise();
}

void KTabPanel::DestroyTab()
{
    KTabGroup* group = owner.get();
    // The tab leaves the list before another is selected, so it is neither deselected nor chosen
    // as the replacement. Empty references are dropped too, which keeps the front entry usable.
    if (group)
        std::erase_if(group->tabList, [this](const Ref<KTabPanel>& t) { return t.get() == this || !t; });
    if (auto* b = wired.get())
        b->OnClickEvent.Remove(clickListener);
    wired = {};
    GameObject* buttonObject = tabButton ? tabButton->gameObject() : nullptr;
    if (group && !group->tabList.empty())
        if (auto* first = group->tabList.front().get())
            first->SelectTab();
    if (buttonObject)
        DestroyImmediate(buttonObject);
    // Must stay last: it destroys the object that owns this component, so no member may be touched
    // afterwards.
    DestroyImmediate(gameObject());
}

} // namespace KelmGames::UI
