/*
 * Sorts indices instead of the names, so a caller can rearrange parallel lists, and matches a
 * typed query against folded text.
 */
#include "screens/menu/CountryListOrder.h"

#include <algorithm>
#include <numeric>

namespace game
{

std::vector<size_t> AlphabeticalOrder(const std::vector<std::string>& names, const Collation& collation)
{
    std::vector<size_t> order(names.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // A result of 2, 0, 1 means that names[2] comes first.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return collation.Less(names[a], names[b]); });
    return order;
}

bool MatchesCountrySearch(std::string_view name, std::string_view isoCode, std::string_view query)
{
    const std::string q = SearchKey(query);
    if (q.empty())
        return true;
    if (SearchKey(name).find(q) != std::string::npos)
        return true;
    return SearchKey(isoCode).starts_with(q);
}

} // namespace game
