// CountryRoster: the asset names of every country of the game, from "Data/CountryRoster".
#pragma once

#include <string>
#include <vector>

namespace game
{

// The names in the roster's order (each is also the country's _id); empty, with a logged error,
// when the asset is missing or is not a list of names.
std::vector<std::string> ReadCountryRoster();

} // namespace game
