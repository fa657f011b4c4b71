/*
 * Turns the language file's JSON into records, throwing on malformed input so that the caller
 * never receives a half-filled list.
 */
#include "l10n/Language.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace game
{

namespace
{
std::string OptionalString(const nlohmann::json& object, const char* member)
{
    // A missing or null member gives an empty string; a value of another type makes get throw.
    auto it = object.find(member);
    if (it == object.end() || it->is_null())
        return {};
    return it->get<std::string>();
}
} // namespace

LanguageList LanguageList::Parse(std::string_view text)
{
    auto json = nlohmann::json::parse(text);
    if (!json.is_object())
        throw std::runtime_error("the language file is not a JSON object");
    LanguageList list;
    list.version = OptionalString(json, "version");
    // A missing "result" or "lang" throws through at, unlike the optional texts below.
    for (const auto& entry : json.at("result"))
    {
        const auto& lang = entry.at("lang");
        LanguageResult r;
        r.lang.langName = OptionalString(lang, "langName");
        r.lang.langKey = OptionalString(lang, "langKey");
        r.lang.version = OptionalString(lang, "version");
        r.lang.fontStyle = OptionalString(lang, "fontStyle");
        // A null text is stored as empty, which GetLanguageValue later answers with nullString,
        // just as for an unknown key.
        if (auto texts = lang.find("result"); texts != lang.end() && !texts->is_null())
            for (auto& [key, value] : texts->items())
                r.lang.result[key] = value.is_null() ? std::string() : value.get<std::string>();
        list.result.push_back(std::move(r));
    }
    return list;
}

} // namespace game
