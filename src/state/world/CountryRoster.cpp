/*
 * Turns the "Data/CountryRoster" asset into a list of country names for the caller, keeping the
 * order of the asset's array.
 */
#include "state/world/CountryRoster.h"

#include "platform/Log.h"
#include "platform/Resources.h"

#include <nlohmann/json.hpp>

namespace game
{

std::vector<std::string> ReadCountryRoster()
{
    std::vector<std::string> names;
    auto text = platform::Resources::LoadText("Data/CountryRoster");
    if (!text)
        return names;
    // With exceptions off, malformed text becomes a discarded value, which is not an object and so
    // ends in the logged error below.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("countryNames") || !j["countryNames"].is_array())
    {
        platform::Log::Error(
            "Data asset CountryRoster.json: countryNames: must be a list of country asset names");
        return names;
    }
    for (const auto& n : j["countryNames"])
        if (n.is_string())
            names.push_back(n.get<std::string>());
    return names;
}

} // namespace game
