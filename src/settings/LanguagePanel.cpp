/*
 * Fills a scrolling list with one card per language and turns a click on a card into the active
 * and remembered language. The panel creates the cards, gives each its language and listens to its
 * button to unlock saving. The card itself selects the language, passes the key to the settings
 * manager and has its sibling cards redraw themselves. The save button then raises the active
 * language's key and destroys the panel.
 */
#include "settings/LanguagePanel.h"

#include "l10n/LanguageSystem.h"
#include "settings/SettingsManager.h"
#include "sim/StaticStrings.h"

namespace game
{
using namespace platform;

std::function<SpritePtr(const std::string&)>& LanguageCard::flagSource()
{
    // Built on the first call, so the source can be set from other code without depending on the
    // order in which globals are initialized.
    static std::function<SpritePtr(const std::string&)> source;
    return source;
}

void LanguageCard::OnEnable()
{
    // `wired` remembers the button that holds the listener: a repeated enable adds no second one,
    // and OnDisable removes it from that same button even if chooseButton has changed since.
    if (auto* b = chooseButton.get(); b && !wired)
    {
        wired = b;
        clickListener = b->OnClickEvent.Add([this] { ChooseLanguage(); });
    }
}

void LanguageCard::OnDisable()
{
    if (auto* b = wired.get())
        b->OnClickEvent.Remove(clickListener);
    wired = {};
}

void LanguageCard::SetCard()
{
    auto* ls = LanguageSystem::Instance();
    if (auto* t = languageNameText.get())
    {
        t->SetText(lang.langName);
        // An empty font name leaves the text's present font in place.
        if (ls)
            if (std::string f = ls->GetFontForLang(lang); !f.empty())
                t->font = f;
    }
    auto* button = chooseButton.get();
    if (!button)
        return;
    // An unset source and a source that returns null both end in the branch that hides the icon
    // image.
    SpritePtr flag = flagSource() ? flagSource()(lang.langKey) : nullptr;
    if (!flag)
    {
        if (auto* icon = button->IconImage.get())
            icon->SetEnabled(false);
        return;
    }
    button->IconSprite = flag;
    button->SetGraphic();
}

void LanguageCard::ChooseLanguage()
{
    auto* ls = LanguageSystem::Instance();
    if (ls)
        ls->SelectLanguage(lang.langKey);
    // SetSettings overwrites the whole record, so the two sound values are read back and passed on
    // unchanged.
    if (auto* settings = SettingsManager::Instance())
        settings->SetSettings(lang.langKey, settings->GetMusicSoundOnSetting(),
                              settings->GetEffectSoundOnSetting());
    if (auto* t = languageNameText.get())
    {
        t->SetText(std::string(StaticStrings::WORLD_ICON) + lang.langName);
        if (ls)
            if (std::string f = ls->GetFontForLang(lang); !f.empty())
                t->font = f;
    }
    SetSiblings();
}

void LanguageCard::SetSiblings()
{
    GameObject* parent = gameObject()->parent();
    if (!parent)
        return;
    for (auto& child : parent->children())
    {
        // This card is skipped because SetCard writes the bare name and would wipe the icon
        // ChooseLanguage has just put before it.
        if (child.get() == gameObject())
            continue;
        if (auto* card = child->GetComponent<LanguageCard>())
            card->SetCard();
    }
}

Signal<const std::string&>& SetLanguagePanel::languageSelected()
{
    static Signal<const std::string&> signal;
    return signal;
}

void SetLanguagePanel::Start()
{
    // Saving stays locked until a card's button is clicked.
    if (auto* save = saveButton.get())
        if (auto* b = save->Button())
            b->interactable = false;
    auto* ls = LanguageSystem::Instance();
    GameObject* content = scrollViewContentTrans.get();
    if (ls && content && languageCardGO)
    {
        for (const Language& l : ls->GetAllLanguagesDeepCopy())
        {
            GameObject* cardObject =
                SceneManager::Instantiate(languageCardGO, content, "LanguageCard_" + l.langKey);
            auto* card = cardObject->GetComponentInChildren<LanguageCard>(true);
            if (!card)
                continue;
            // Must come before SetCard, which takes the name, font and flag key from it.
            card->lang = l;
            card->SetCard();
            if (auto* choose = card->chooseButton.get())
                choose->OnClickEvent.Add([this] { SetSaveButtonInteractable(); });
            langCards.emplace_back(card);
        }
    }
    ScrollTop();
}

void SetLanguagePanel::OnEnable()
{
    if (auto* s = scrollRect.get(); s && !wiredScroll)
    {
        wiredScroll = s;
        scrollListener = s->onValueChanged.Add([this](Vector2 p) { OnScrolled(p); });
    }
    if (auto* b = saveButton.get(); b && !wiredSave)
    {
        wiredSave = b;
        saveListener = b->OnClickEvent.Add([this] { ExitPanel(); });
    }
}

void SetLanguagePanel::OnDisable()
{
    if (auto* s = wiredScroll.get())
        s->onValueChanged.Remove(scrollListener);
    if (auto* b = wiredSave.get())
        b->OnClickEvent.Remove(saveListener);
    wiredScroll = {};
    wiredSave = {};
}

void SetLanguagePanel::ScrollTop()
{
    auto* s = scrollRect.get();
    if (!s)
        return;
    s->SetNormalizedPosition({0, 1});
    // Called directly so that the arrows match the start position whether or not setting it raises
    // onValueChanged.
    OnScrolled(s->normalizedPosition());
}

void SetLanguagePanel::OnScrolled(Vector2 position)
{
    // The arrows fade against each other with the horizontal position: at 0.25 the left alpha is
    // 0.225 and the right 0.675; at 0 the left arrow is invisible and the right one at 0.9.
    if (auto* l = leftArrow.get())
        l->color.a = position.x * 0.9f;
    if (auto* r = rightArrow.get())
        r->color.a = (1.0f - position.x) * 0.9f;
}

void SetLanguagePanel::SetSaveButtonInteractable()
{
    if (auto* save = saveButton.get())
        if (auto* b = save->Button())
            b->interactable = true;
}

void SetLanguagePanel::ExitPanel()
{
    // Raised before the panel is destroyed, and with the language system's active language rather
    // than a card's; with none active, nothing is raised.
    if (auto* ls = LanguageSystem::Instance())
        if (const Language* active = ls->ActiveLanguage())
            languageSelected().Raise(active->langKey);
    platform::Destroy(gameObject());
}

void LangDropdownItem::SetTextFont(const std::string& font)
{
    if (auto* t = text.get(); t && !font.empty())
        t->font = font;
}

} // namespace game
