/*
 * Builds the screen on which a player picks a language. LanguagePanelTemplate fills a root object
 * with the modal frame, a line of titles in the other languages, a sideways scrolling row and the
 * save button, and gives SetLanguagePanel the row and a template for its cards.
 * OtherLanguageTitles listens to the language system while it is enabled and rewrites its line
 * after each change.
 */
#include "app/menu/LanguagePanelView.h"

#include "app/Theme.h"
#include "app/menu/MenuWidgets.h"
#include "app/ui/Widgets.h"
#include "l10n/LanguageSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "settings/LanguagePanel.h"
#include "settings/SettingsManager.h"

namespace app
{
using namespace platform;
using KelmGames::UI::KButton;

namespace
{
constexpr Vector2 kCard{1500, 660};
constexpr float kLanguageCardWidth = 240;
constexpr float kLanguageCardHeight = 270;

// "Choose your language" in every other language, under the title, for a player who does not read the
// first one.
class OtherLanguageTitles : public Component
{
public:
    Ref<Text> label;

    void OnEnable() override
    {
        // The `subscribed` check keeps a repeated enable from adding a second listener. If there
        // is no language system yet, nothing is stored and the next enable tries again.
        if (auto* ls = game::LanguageSystem::Instance(); ls && !subscribed)
        {
            subscribed = ls;
            listener = ls->OnLanguageChange.Add([this] { Refresh(); });
        }
        // Runs on every enable, because a language change while the component was disabled did not
        // reach it.
        Refresh();
    }
    void OnDisable() override
    {
        // The listener is removed from the system it was added to, not from whatever Instance()
        // returns now. It captures `this`, so it must not outlast the component; if the system is
        // already gone there is nothing to remove.
        if (auto* ls = subscribed.get())
            ls->OnLanguageChange.Remove(listener);
        subscribed = {};
    }

private:
    void Refresh()
    {
        auto* ls = game::LanguageSystem::Instance();
        auto* text = label.get();
        if (!ls || !text)
            return;
        // Without an active language no entry is skipped and the line lists them all.
        const game::Language* active = ls->ActiveLanguage();
        std::string line;
        for (const game::Language& l : ls->GetAllLanguagesDeepCopy())
        {
            if (active && l.langKey == active->langKey)
                continue;
            auto it = l.result.find("SetLanguage_Title");
            // A language without this title is left out before the separator is added, so no empty
            // place shows between two dots.
            if (it == l.result.end() || it->second.empty())
                continue;
            // The separator, a middle dot in UTF-8, goes before each title but the first: three
            // titles get two dots.
            line += (line.empty() ? "" : "   \xC2\xB7   ") + it->second;
        }
        text->SetText(line);
    }

    Ref<game::LanguageSystem> subscribed;
    ListenerId listener = 0;
};

void LanguageCardTemplate(GameObject& card)
{
    const Theme& t = Theme::Default();
    card.AddComponent<RectTransform>();
    // The row sizes its children from their preferred size, so the card has to state one.
    SetPreferred(&card, kLanguageCardWidth, kLanguageCardHeight);
    auto* languageCard = card.AddComponent<game::LanguageCard>();
    // The button is stretched over the whole card, so a click anywhere on it chooses the language.
    KButton* choose = MakeKButton(&card, "Choose", "", t.control, "", kLanguageCardHeight);
    choose->gameObject()->GetComponent<RectTransform>()->Stretch();
    choose->IconImage->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -44}, {160, 110},
                                                                          Vector2{0.5f, 1});
    auto* name = choose->TextMesh.get();
    name->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 36},
                                                             {kLanguageCardWidth - 24, 60}, Vector2{0.5f, 0});
    name->fontSize = t.headingSize;
    choose->ComponentText = "";
    // The cast gives null if the button's label is not a KText, and the card then has no name text
    // to fill.
    languageCard->languageNameText = dynamic_cast<game::KText*>(name);
    languageCard->chooseButton = choose;
}
} // namespace

void LanguagePanelTemplate(GameObject& root)
{
    const Theme& t = Theme::Default();
    Modal m = FillModalFrame(root, "${SetLanguage_Title}", kCard, false);
    // Above the menu and its popups.
    auto* canvas = root.AddComponent<Canvas>();
    // With its own sorting order the panel's place does not depend on where its root stands among
    // the canvas's children.
    canvas->overrideSorting = true;
    canvas->sortingOrder = 20;
    auto* panel = root.AddComponent<game::SetLanguagePanel>();
    panel->IgnoreLayout = true;
    m.card->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, kCard);

    auto* others =
        MakeLabel(m.card, "OtherTitles", "", t.bodySize, t.textMuted, false, TextAnchor::MiddleCenter);
    others->wrap = true;
    others->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -t.margin - 78},
                                                               {kCard.x - 120, 40}, Vector2{0.5f, 1});
    root.AddComponent<OtherLanguageTitles>()->label = others;

    GameObject* view = UiObject(m.card, "CardScroll");
    // Five cards fit side by side; more languages scroll.
    constexpr float viewWidth = 5 * kLanguageCardWidth + 4 * 24 + 24;
    // The width is 5 * 240 for the cards, 4 * 24 for the gaps and 24 for the row's two side
    // paddings of 12: 1320. The extra 20 in height are the paddings of 10 above and below.
    view->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 10}, {viewWidth, kLanguageCardHeight + 20});
    view->AddComponent<RectMask2D>();
    auto* hit = view->AddComponent<Image>();
    // An invisible image that can still be hit, so a drag may also start in the gaps between the
    // cards.
    hit->color = Color::Clear();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    GameObject* content = UiObject(view, "Content");
    auto* crt = content->GetComponent<RectTransform>();
    // The content hangs on the view's left edge at full height; its width comes from the
    // ContentSizeFitter and grows with the number of cards.
    crt->anchorMin = {0, 0};
    crt->anchorMax = {0, 1};
    crt->pivot = {0, 0.5f};
    crt->sizeDelta = {0, 0};
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 24;
    row->padding = {12, 12, 10, 10};
    row->childControlWidth = true;
    row->childControlHeight = true;
    row->childForceExpandHeight = true;
    content->AddComponent<ContentSizeFitter>()->fitWidth = true;
    scroll->content = crt;
    scroll->viewport = view->GetComponent<RectTransform>();
    panel->scrollRect = scroll;
    panel->scrollViewContentTrans = content;
    panel->languageCardGO = LanguageCardTemplate;

    KButton* save = MakeKButton(m.card, "SaveLanguageButton", "${SetLanguage_Save}", t.success);
    save->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, t.margin},
                                                             {440, kMenuButtonHeight}, Vector2{0.5f, 0});
    // The choice is stored at once when the player confirms it (before the panel goes).
    save->OnClickEvent.AddBound(
        []
        {
            if (auto* settings = game::SettingsManager::Instance())
                settings->SaveSettings();
        });
    panel->saveButton = save;
}

} // namespace app
