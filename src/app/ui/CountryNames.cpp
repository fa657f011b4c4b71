/*
 * Reads the English country names from a JSON language resource into a map keyed by country id. It
 * walks the language entries, picks those whose key is "en" and keeps their country strings; a
 * missing file or an unexpected outer structure gives an empty map.
 */
#include "app/ui/CountryNames.h"

#include "platform/Resources.h"

#include <nlohmann/json.hpp>

namespace app
{
using namespace platform;

std::map<std::string, std::string> EnglishCountryNames()
{
    std::map<std::string, std::string> names;
    auto text = Resources::TryLoadText("LanguageFiles/countryNames");
    if (!text)
        return names;
    // With exceptions off, a syntax error yields a discarded value, which then fails the is_object
    // test.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("result") || !doc["result"].is_array())
        return names;
    for (const auto& language : doc["result"])
    {
        if (!language.is_object() || !language.contains("lang") || !language["lang"].is_object())
            continue;
        const auto& lang = language["lang"];
        if (lang.value("langKey", "") != "en" || !lang.contains("result") || !lang["result"].is_object())
            continue;
        // Only keys that start with the 8-character prefix count: "Country_TUR" is stored as
        // "TUR".
        for (const auto& [key, value] : lang["result"].items())
            if (value.is_string() && key.rfind("Country_", 0) == 0)
                names[key.substr(8)] = value.get<std::string>();
    }
    return names;
}

} // namespace app
