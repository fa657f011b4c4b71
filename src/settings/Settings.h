// Settings: the player's stored settings (language, music, effects) and their compact JSON form
// under the preference key "SoundAndLanguageSettings".
#pragma once

#include <string>
#include <string_view>

namespace game
{

struct Settings
{
    static constexpr std::string_view kPreferenceKey = "SoundAndLanguageSettings";

    // Key of the chosen language; empty until the player has chosen one.
    std::string activeLanguageString;
    bool musicSoundOn = true;
    bool effectSoundOn = true;

    bool operator==(const Settings&) const = default;

    // {"activeLanguageString":"…","musicSoundOn":true,"effectSoundOn":true}, no spaces.
    std::string ToJson() const;
    // Parses a stored record: missing booleans are false, a missing language is empty, other members
    // are ignored; throws std::exception with a message when the text is no such object.
    static Settings FromJson(std::string_view text);
};

} // namespace game
