/*
 * Keeps one row per country id in a plain vector searched from the front; a row must be created
 * before a record can be stored in it.
 */
#include "state/world/WorldStatViews.h"

namespace game
{

bool WorldStatListModel::CreateIfNotExist(const Country& country)
{
    for (const auto& row : rows)
        if (row.country._id == country._id)
            return false;
    rows.push_back(Row{country, CountryCaseInfo{}});
    return true;
}

bool WorldStatListModel::Notify(const CountryCaseInfo& caseInfo)
{
    for (auto& row : rows)
        if (row.country._id == caseInfo._id)
        {
            row.caseInfo = caseInfo;
            return true;
        }
    // A record whose id has no row is dropped; it never creates one.
    return false;
}

std::vector<CountryCaseInfo> WorldStatListModel::WorldStatList() const
{
    std::vector<CountryCaseInfo> out;
    out.reserve(rows.size());
    for (const auto& row : rows)
        out.push_back(row.caseInfo);
    return out;
}

} // namespace game
