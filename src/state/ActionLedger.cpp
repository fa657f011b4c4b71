/*
 * Selects or erases ledger entries by comparing their day index alone; the entries kept stay in
 * the order they were added.
 */
#include "state/ActionLedger.h"

#include <algorithm>

namespace game
{

std::vector<LedgerEntry> ActionLedger::OfDay(int32_t day) const
{
    std::vector<LedgerEntry> out;
    for (const auto& e : entries)
        if (e.day == day)
            out.push_back(e);
    return out;
}

void ActionLedger::DropFrom(int32_t day)
{
    std::erase_if(entries, [day](const LedgerEntry& e) { return e.day >= day; });
}

} // namespace game
