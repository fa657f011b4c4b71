/*
 * Fills twelve decision items with two-digit ids counted from one, so index 0 gets "dec01".
 */
#include "sim/Country.h"

#include <fmt/format.h>

namespace game
{

std::vector<CountryDecisionItem> DefaultDecisionList()
{
    std::vector<CountryDecisionItem> list(12);
    for (size_t i = 0; i < list.size(); ++i)
        list[i].admDecisionId = fmt::format("dec{:02}", i + 1);
    return list;
}

} // namespace game
