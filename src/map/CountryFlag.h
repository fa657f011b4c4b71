// CountryFlag and CountryFlagData: the flag picture of a country and the language it stands for.
#pragma once

#include "platform/DataProblem.h"

#include "platform/render/Sprite.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

struct CountryFlag
{
    std::string _id;        // country id
    std::string languageId; // language key; empty when none
    // The picture; none when its file is missing.
    platform::SpritePtr flag;
    // This country's flag stands for its language.
    bool isMainLanguageLand = false;
};

struct CountryFlagData
{
    std::vector<CountryFlag> flags;
};

inline constexpr std::string_view kCountryFlagDataPath = "Data/CountryFlagData";

// Reads {"flags": [{"_id", "languageId", "flag", "isMainLanguageLand"}]}; `flag` is a picture's path
// under the asset folder. A record without an id is dropped and a missing picture leaves the record
// without a flag, each with one logged error; none when the text is no flag list.
std::optional<CountryFlagData> ParseCountryFlagData(std::string_view text, std::string_view file);
// The same, reporting every problem to `problems` instead of the log.
std::optional<CountryFlagData> ParseCountryFlagData(std::string_view text, platform::DataProblems& problems);

// The first CountryFlagData under "Data" (the shipped one first); none (logged) when there is none.
std::optional<CountryFlagData> LoadCountryFlagData();

} // namespace game
