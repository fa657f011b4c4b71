// PreferenceKeys: names of preference-store keys. Other keys ("USERDATA", "LastPlayerInfoVersion",
// "difficulty", "LastCountry", "Language", "TutorialRecord", "AchievementData",
// "AchievementPropertyData") are written where they are used.
#pragma once

#include <string_view>

namespace game
{

struct PreferenceKeys
{
    static constexpr std::string_view USER_ID = "USER_ID";
    static constexpr std::string_view SoundAndLanguageSettings = "SoundAndLanguageSettings";
    static constexpr std::string_view SelectedCharacter = "SelectedCharacter";
    static constexpr std::string_view CurrentRankPoint = "SliderRankPointValue";
    static constexpr std::string_view CurrentRank = "SliderRankValue";
    static constexpr std::string_view SliderRankPointBeforeGame = "SliderRankPointValueBeforeGame";
    static constexpr std::string_view SliderRankBeforeGame = "SliderRankValueBeforeGame";
    static constexpr std::string_view PlayerName = "PlayerName";
    static constexpr std::string_view TutorialShowAmount = "TutorialShowAmount";
};

} // namespace game
