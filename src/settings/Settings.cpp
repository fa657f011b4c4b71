/*
 * Converts the settings record to JSON text and back; FromJson looks members up by name, so their
 * order in the text does not matter.
 */
#include "settings/Settings.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace game
{

std::string Settings::ToJson() const
{
    // nlohmann's object keeps keys sorted; the members are written in declaration order by hand.
    return "{\"activeLanguageString\":" + nlohmann::json(activeLanguageString).dump() +
           ",\"musicSoundOn\":" + (musicSoundOn ? "true" : "false") +
           ",\"effectSoundOn\":" + (effectSoundOn ? "true" : "false") + "}";
}

Settings Settings::FromJson(std::string_view text)
{
    // Malformed text throws here, while valid JSON of another kind, such as [], is rejected by the
    // check below.
    auto json = nlohmann::json::parse(text);
    if (!json.is_object())
        throw std::runtime_error("the settings record is not a JSON object");
    Settings s;
    auto text_ = json.find("activeLanguageString");
    s.activeLanguageString =
        text_ == json.end() || text_->is_null() ? std::string() : text_->get<std::string>();
    // Missing or null gives false, but a present value of another type, such as 1, makes get<bool>
    // throw.
    auto flag = [&json](const char* member)
    {
        auto it = json.find(member);
        return it != json.end() && !it->is_null() && it->get<bool>();
    };
    s.musicSoundOn = flag("musicSoundOn");
    s.effectSoundOn = flag("effectSoundOn");
    return s;
}

} // namespace game
