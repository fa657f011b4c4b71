/*
 * Looks up a country's history by a linear search, returning a pointer into the list that is good
 * only until the list is resized or replaced.
 */
#include "state/PlayerInfo.h"

namespace game
{

CountryHistory* PlayerInfo::FindCountryHistory(std::string_view countryId)
{
    for (auto& history : countryHistories)
        if (history._id == countryId)
            return &history;
    return nullptr;
}

const CountryHistory* PlayerInfo::FindCountryHistory(std::string_view countryId) const
{
    // The shared search writes nothing, and the result turns const again on return.
    return const_cast<PlayerInfo*>(this)->FindCountryHistory(countryId);
}

} // namespace game
