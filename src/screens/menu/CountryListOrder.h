// CountryListOrder: the order and the search of the country selection: countries by their name in
// the current language, found by a part of the name or the start of the ISO code, without minding
// case or accents.
#pragma once

#include "l10n/Collation.h"

#include <string>
#include <string_view>
#include <vector>

namespace game
{

// The indices of the names in the language's alphabetical order (equal names keep their order).
std::vector<size_t> AlphabeticalOrder(const std::vector<std::string>& names, const Collation& collation);

// Whether a country answers the search: its name contains the query or its ISO code begins with it,
// both folded by SearchKey. A query without letters or digits matches every country.
bool MatchesCountrySearch(std::string_view name, std::string_view isoCode, std::string_view query);

} // namespace game
