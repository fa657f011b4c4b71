/*
 * Lets the player change sound and language with immediate effect while the choices are kept in
 * the panel's own copies. Start fills those copies from the settings manager and builds the
 * dropdown from the language list. The toggles and the dropdown then act directly on the audio
 * manager and language system and update the copies. Only Exit hands the copies back to the
 * settings manager, so a choice that is heard or seen is not yet part of the stored record.
 */
#include "settings/SettingsPanel.h"

#include "audio/AudioManager.h"
#include "l10n/LanguageSystem.h"
#include "platform/Log.h"
#include "settings/LanguagePanel.h"
#include "settings/SettingsManager.h"

namespace game
{
using namespace platform;
using KelmGames::UI::KButton;

void SettingsPanel::ShowIcon(KButton* button, bool on)
{
    if (!button)
        return;
    // The sprite goes both to the button's own field and to its image, so the two agree; a null
    // sprite switches the image off instead of drawing an empty one.
    button->IconSprite = on ? soundOnIcon : soundOffIcon;
    if (auto* icon = button->IconImage.get())
    {
        icon->sprite = button->IconSprite;
        icon->SetEnabled(button->IconSprite != nullptr);
    }
}

void SettingsPanel::SetCaptionFont(const std::string& langKey)
{
    auto* ls = LanguageSystem::Instance();
    auto* d = dropdown.get();
    if (!ls || !d)
        return;
    // Only the closed dropdown's caption is changed here; the items of the opened list get their
    // fonts in SetFonts.
    if (auto* caption = d->captionText.get())
        if (std::string f = ls->GetFontForLang(langKey); !f.empty())
            caption->font = f;
}

void SettingsPanel::Start()
{
    // Without a manager the members keep their defaults: both sounds on and an empty language key.
    if (auto* m = SettingsManager::Instance())
    {
        musicSoundOn = m->GetMusicSoundOnSetting();
        effectSoundOn = m->GetEffectSoundOnSetting();
        activeLanguageString = m->GetLanguageSetting();
    }
    ShowIcon(GeneralMusicButton.get(), musicSoundOn);
    ShowIcon(EffectMusicButton.get(), effectSoundOn);
    auto* ls = LanguageSystem::Instance();
    auto* d = dropdown.get();
    if (!ls || !d)
        return;
    languageOptions.clear();
    // Dropdown index i must stay equal to languageOptions index i, because SetLanguage and
    // SetFonts look up the key by position. Both lists are therefore cleared and filled in the
    // same order.
    for (const Language& l : ls->GetAllLanguagesDeepCopy())
        languageOptions.emplace_back(l.langKey, OptionData{l.langName, nullptr});
    d->ClearOptions();
    std::vector<OptionData> options;
    for (auto& [key, option] : languageOptions)
        options.push_back(option);
    d->AddOptions(options);
    if (const Language* active = ls->ActiveLanguage())
    {
        // The active language is found by its display name. The value is set without notifying, so
        // that opening the screen does not run SetLanguage.
        for (size_t i = 0; i < options.size(); ++i)
            if (options[i].text == active->langName)
                d->SetValueWithoutNotify(static_cast<int>(i));
        SetCaptionFont(active->langKey);
    }
    d->RefreshShownValue();
}

void SettingsPanel::OnEnable()
{
    // A filled list means the listeners are already in place, the dropdown's included, so a second
    // enable would double them.
    if (!wires.empty())
        return;
    auto wire = [this](KButton* k, std::function<void()> fn)
    {
        // A missing button is skipped, so the screen works with only some of its buttons assigned.
        if (!k || !k->Button())
            return;
        platform::Button* b = k->Button();
        // The button is stored with its listener id, because OnDisable needs both to remove the
        // right listener.
        wires.push_back({b, b->onClick.Add(std::move(fn))});
    };
    wire(GeneralMusicButton.get(), [this] { ToggleMusic(); });
    wire(EffectMusicButton.get(), [this] { ToggleEffects(); });
    wire(exitButton.get(), [this] { Exit(); });
    if (auto* d = dropdown.get())
    {
        // Remembered so that OnDisable removes the listeners from this dropdown even if `dropdown`
        // is pointed elsewhere meanwhile.
        wiredDropdown = d;
        valueListener = d->onValueChanged.Add([this](int i) { SetLanguage(i); });
        clickListener = d->onClicked.Add([this] { SetFonts(); });
    }
}

void SettingsPanel::OnDisable()
{
    for (auto& w : wires)
        if (auto* b = w.button.get())
            b->onClick.Remove(w.id);
    // Emptying the list is what lets the next OnEnable wire again.
    wires.clear();
    if (auto* d = wiredDropdown.get())
    {
        d->onValueChanged.Remove(valueListener);
        d->onClicked.Remove(clickListener);
    }
    wiredDropdown = {};
}

void SettingsPanel::ToggleMusic()
{
    // Without an audio manager the icon and the flag still change, and Exit still passes the
    // choice on.
    auto* audio = AudioManager::Instance();
    if (musicSoundOn)
    {
        ShowIcon(GeneralMusicButton.get(), false);
        if (audio)
            audio->MuteMixerGroup(AudioMixerGroupEnum::MUSIC_GROUP);
        musicSoundOn = false;
    }
    else
    {
        ShowIcon(GeneralMusicButton.get(), true);
        if (audio)
            audio->UnMuteMixerGroup(AudioMixerGroupEnum::MUSIC_GROUP);
        musicSoundOn = true;
    }
}

void SettingsPanel::ToggleEffects()
{
    // Same steps as ToggleMusic, on the effects group and its own flag.
    auto* audio = AudioManager::Instance();
    if (effectSoundOn)
    {
        ShowIcon(EffectMusicButton.get(), false);
        if (audio)
            audio->MuteMixerGroup(AudioMixerGroupEnum::SFX_GROUP);
        effectSoundOn = false;
    }
    else
    {
        ShowIcon(EffectMusicButton.get(), true);
        if (audio)
            audio->UnMuteMixerGroup(AudioMixerGroupEnum::SFX_GROUP);
        effectSoundOn = true;
    }
}

void SettingsPanel::SetLanguage(int index)
{
    // With 3 languages only 0 to 2 pass; -1 or 3 leaves the language unchanged.
    if (index < 0 || index >= static_cast<int>(languageOptions.size()))
        return;
    const std::string& key = languageOptions[static_cast<size_t>(index)].first;
    if (auto* ls = LanguageSystem::Instance())
        ls->SelectLanguage(key);
    activeLanguageString = key;
    SetCaptionFont(key);
}

void SettingsPanel::SetFonts()
{
    auto* d = dropdown.get();
    if (!d)
        return;
    // Looked up on each click, since the list is searched for as a child of the dropdown and may
    // not be there; each missing level is logged and ends the call.
    GameObject* list = d->gameObject()->Find(platform::Dropdown::listName);
    if (!list)
    {
        Log::Warning("Dropdown List couldn't be found under dropdown.");
        return;
    }
    GameObject* viewport = list->Find("Viewport");
    if (!viewport)
    {
        Log::Warning("Viewport couldn't be found under Dropdown List.");
        return;
    }
    GameObject* content = viewport->Find("Content");
    if (!content)
    {
        Log::Warning("Content couldn't be found under Viewport.");
        return;
    }
    auto* ls = LanguageSystem::Instance();
    if (!ls)
        return;
    // The engine's list has no item template: item k shows language k.
    size_t count = std::min(content->ChildCount(), languageOptions.size());
    // The smaller of the two counts bounds both lookups: 5 items and 4 languages style items 0 to
    // 3.
    for (size_t k = 0; k < count; ++k)
    {
        GameObject* item = content->Child(k);
        auto* entry = item->GetComponent<LangDropdownItem>();
        // The component is added on first sight of an item and reused if the same item is met
        // again, so its text is searched for only once.
        if (!entry)
        {
            entry = item->AddComponent<LangDropdownItem>();
            entry->text = item->GetComponentInChildren<Text>(true);
        }
        // An empty font name is ignored by SetTextFont, so the item keeps the font it has.
        entry->SetTextFont(ls->GetFontForLang(languageOptions[k].first));
    }
}

void SettingsPanel::Exit()
{
    // Hands over all three values together, since SetSettings replaces the whole record; this
    // comes before the panel is hidden.
    if (auto* m = SettingsManager::Instance())
        m->SetSettings(activeLanguageString, musicSoundOn, effectSoundOn);
    HidePanelAnimated();
}

} // namespace game
