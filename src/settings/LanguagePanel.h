// The language choice screens: SetLanguagePanel (the first-time panel of language cards), LanguageCard
// (one language with its name, flag and choose button) and LangDropdownItem (one item of the settings
// screen's language list).
#pragma once

#include "l10n/KText.h"
#include "l10n/Language.h"
#include "platform/SceneManager.h"
#include "platform/ui/ScrollRect.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <functional>
#include <vector>

namespace game
{

class LanguageCard : public platform::Component
{
public:
    Language lang;
    platform::Ref<KText> languageNameText;
    platform::Ref<KelmGames::UI::KButton> chooseButton;

    // Supplies a language's flag sprite (the flag manager); none: the card shows no flag.
    static std::function<platform::SpritePtr(const std::string& langKey)>& flagSource();

    void OnEnable() override;
    void OnDisable() override;

    // Name (directly, not as a template), font and flag.
    void SetCard();
    // Selects and stores the language, marks this card with the world icon and resets the others.
    void ChooseLanguage();
    void SetSiblings();

private:
    platform::Ref<KelmGames::UI::KButton> wired;
    platform::ListenerId clickListener = 0;
};

class SetLanguagePanel : public KelmGames::UI::Panel
{
public:
    platform::Ref<platform::ScrollRect> scrollRect;
    platform::ObjectRef scrollViewContentTrans;
    platform::ObjectTemplate languageCardGO;
    platform::Ref<KelmGames::UI::KButton> saveButton;
    std::vector<platform::Ref<LanguageCard>> langCards;
    platform::Ref<platform::Graphic> leftArrow;
    platform::Ref<platform::Graphic> rightArrow;

    // Raised by ExitPanel with the chosen language key (for the analytics controller).
    static platform::Signal<const std::string&>& languageSelected();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ScrollTop();
    void OnScrolled(platform::Vector2 position);
    void SetSaveButtonInteractable();
    // Reports the choice and destroys the panel.
    void ExitPanel();

private:
    platform::Ref<platform::ScrollRect> wiredScroll;
    platform::Ref<KelmGames::UI::KButton> wiredSave;
    platform::ListenerId scrollListener = 0;
    platform::ListenerId saveListener = 0;
};

class LangDropdownItem : public platform::Component
{
public:
    platform::Ref<platform::Text> text;
    void SetTextFont(const std::string& font);
};

} // namespace game
