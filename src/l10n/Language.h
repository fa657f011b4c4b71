// The language file's records: LanguageList {result, version}, LanguageResult {lang} and Language
// (name, key, version, font style and its key → text map), and FontIdPair (font style → font).
#pragma once

#include "platform/DataProblem.h"
#include "platform/core/SerializableDictionary.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

struct Language
{
    static constexpr bool storable = true;
    std::string langName;
    std::string langKey;
    std::string version;
    std::string fontStyle;
    std::map<std::string, std::string, std::less<>> result;
};

struct LanguageResult
{
    static constexpr bool storable = true;
    Language lang;
};

struct LanguageList
{
    static constexpr bool storable = true;
    std::vector<LanguageResult> result;
    std::string version;

    // Reads the language file's JSON; none when it does not fit, with every problem reported.
    static std::optional<LanguageList> Read(std::string_view text, platform::DataProblems& problems);
    // The same; throws std::exception with the first problem when it does not fit.
    static LanguageList Parse(std::string_view text);
};

// Font style name → font name of the text renderer.
using FontIdPair = platform::SerializableDictionary<std::string, std::string>;

} // namespace game
