// SettingsPanel: the settings screen: music and effects switches that are heard at once, the language
// dropdown with each language in its own font, and the exit that hands the choices to the manager.
#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Dropdown.h"
#include "ui/KButton.h"
#include "ui/KDropdown.h"
#include "ui/Panel.h"

#include <string>
#include <utility>
#include <vector>

namespace game
{

class SettingsPanel : public KelmGames::UI::Panel
{
public:
    platform::Ref<KelmGames::UI::KButton> exitButton;
    platform::Ref<KelmGames::UI::KButton> GeneralMusicButton;
    platform::Ref<KelmGames::UI::KButton> EffectMusicButton;
    platform::SpritePtr soundOnIcon;
    platform::SpritePtr soundOffIcon;
    // Language key → dropdown option, in insertion order.
    std::vector<std::pair<std::string, platform::OptionData>> languageOptions;
    platform::Ref<TmDropDownExtended> dropdown;
    bool musicSoundOn = true;
    bool effectSoundOn = true;
    std::string activeLanguageString;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ToggleMusic();
    void ToggleEffects();
    void SetLanguage(int index);
    // Gives each item of the opened language list the font of its language.
    void SetFonts();
    // Hands the choices to the settings manager and hides the screen.
    void Exit();

private:
    void ShowIcon(KelmGames::UI::KButton* button, bool on);
    void SetCaptionFont(const std::string& langKey);
    struct Wire
    {
        platform::Ref<platform::Button> button;
        platform::ListenerId id = 0;
    };
    std::vector<Wire> wires;
    platform::Ref<TmDropDownExtended> wiredDropdown;
    platform::ListenerId valueListener = 0;
    platform::ListenerId clickListener = 0;
};

} // namespace game
