/*
 * Keeps a scrolling list of country rows sorted by one of three case counts. CreateIfNotExist
 * appends a row to worldStatList; Notify finds a row by country id, stores the new figures in it
 * and runs Order, which sorts the list and lets PlaceRows bring the row objects' sibling order in
 * line with it. A country's row must therefore exist before Notify can reach it. The scroll
 * listener, held from OnEnable to OnDisable, feeds OnScrolled, which fades the two arrows.
 */
#include "screens/worldstat/WorldStatPanelFiller.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>

namespace game
{

float CaseInfoKey(const CountryCaseInfo& caseInfo, CaseInfoType type)
{
    switch (type)
    {
    case CaseInfoType::TOTAL_CASE:
        return caseInfo.totalCaseCount;
    case CaseInfoType::DEATH:
        return caseInfo.deathCount;
    case CaseInfoType::RECOVERY:
        return caseInfo.recoveryCount;
    }
    // A value outside the three enumerators gives every row the same key.
    return 0.0f;
}

float WorldStatPanelFiller::SortKey(const CountryCaseInfo& caseInfo) const
{
    // A NaN count would break the ordering's rules; it sorts last.
    float key = CaseInfoKey(caseInfo, orderType);
    // NaN is the only float that differs from itself, which is what this test relies on.
    return key != key ? -std::numeric_limits<float>::infinity() : key;
}

void WorldStatPanelFiller::OnEnable()
{
    if (auto* scroll = scrollRect.get())
    {
        // Remembers the scroll view listened to, so OnDisable removes the listener from that one
        // even if scrollRect is reassigned in between.
        subscribed = scroll;
        scrollListener = scroll->onValueChanged.Add([this](platform::Vector2 p) { OnScrolled(p); });
    }
}

void WorldStatPanelFiller::OnDisable()
{
    if (auto* scroll = subscribed.get())
        scroll->onValueChanged.Remove(scrollListener);
    subscribed = {};
    scrollListener = 0;
}

// Linear search by id. References whose row is gone are skipped, so a lost row does not keep its
// country from being created again.
CountryListItemController* WorldStatPanelFiller::Find(const std::string& countryId) const
{
    for (const auto& row : worldStatList)
        if (auto* item = row.get(); item && item->GetCountry()._id == countryId)
            return item;
    return nullptr;
}

// False means either that the country already has a row or that no row could be made. A new row
// stays at the end of the list until the next Order.
bool WorldStatPanelFiller::CreateIfNotExist(const Country& country)
{
    if (Find(country._id))
        return false;
    CountryListItemController* item = CreateListItem(country);
    if (!item)
        return false;
    item->SetCountry(country);
    worldStatList.emplace_back(item);
    return true;
}

CountryListItemController* WorldStatPanelFiller::CreateListItem(const Country& country)
{
    platform::GameObject* parent = nullptr;
    if (auto* content = contentTransform.get())
        parent = content->gameObject();
    else if (gameObject())
        parent = gameObject();
    if (!listItemTemplate)
    {
        platform::Log::Error("WorldStatPanelFiller: no list item template for the row of {}", country._id);
        return nullptr;
    }
    platform::GameObject* row = platform::SceneManager::Instantiate(listItemTemplate, parent, country._id);
    auto* item = row ? row->GetComponent<CountryListItemController>() : nullptr;
    if (!item)
    {
        platform::Log::Error(
            "WorldStatPanelFiller: the list item template made no CountryListItemController");
        // The object already hangs under the parent, so it is removed rather than left there as a
        // row the list does not know.
        if (row)
            platform::DestroyImmediate(row);
        return nullptr;
    }
    return item;
}

bool WorldStatPanelFiller::Notify(const CountryCaseInfo& caseInfo)
{
    // An exception that escapes from SetCaseInfo or Order is logged and turned into false, the
    // same result as for a country without a row.
    try
    {
        CountryListItemController* item = Find(caseInfo._id);
        if (!item)
            return false;
        item->SetCaseInfo(caseInfo);
        Order();
        return true;
    }
    catch (const std::exception& e)
    {
        platform::Log::Error(std::string("WorldStatPanelFiller CreateListItem Error. Message = ") + e.what());
    }
    catch (...)
    {
        platform::Log::Error("WorldStatPanelFiller CreateListItem Error. Message = unknown error");
    }
    return false;
}

void WorldStatPanelFiller::Clear()
{
    for (const auto& row : worldStatList)
        if (auto* item = row.get(); item && item->gameObject() && !item->gameObject()->IsDestroyed())
            platform::Destroy(item->gameObject());
    worldStatList.clear();
}

std::vector<CountryCaseInfo> WorldStatPanelFiller::WorldStatList() const
{
    std::vector<CountryCaseInfo> out;
    out.reserve(worldStatList.size());
    for (const auto& row : worldStatList)
        if (auto* item = row.get())
            out.push_back(item->GetCaseInfo());
    return out;
}

void WorldStatPanelFiller::Order(CaseInfoType type)
{
    orderType = type;
    Order();
}

void WorldStatPanelFiller::ToogleChangeOrder()
{
    // Wraps around by remainder: from RECOVERY, (2 + 1) % 3 = 0 gives TOTAL_CASE.
    orderType = static_cast<CaseInfoType>((static_cast<int>(orderType) + 1) % 3);
    Order();
    ScrollTop();
}

// Dropping the dead rows has to come first, because the comparator and PlaceRows dereference every
// row without a null check. The signal comes last, when the list and the row objects are both in
// the new order.
void WorldStatPanelFiller::Order()
{
    // Rows whose object is gone leave the list first.
    std::erase_if(worldStatList, [](const auto& row) { return row.get() == nullptr; });
    int type = static_cast<int>(orderType);
    // A value outside 0 to 2 skips the sort and keeps the present order; placing the rows and
    // raising the signal still happen.
    if (type >= 0 && type <= 2)
        std::stable_sort(worldStatList.begin(), worldStatList.end(),
                         [this](const auto& a, const auto& b)
                         { return SortKey(a.get()->GetCaseInfo()) > SortKey(b.get()->GetCaseInfo()); });
    PlaceRows();
    OnOrderChanged.Raise(orderType);
}

void WorldStatPanelFiller::PlaceRows()
{
    // Moving a row to its parent's end is linear in the siblings: skip it when the rows already are
    // their parent's last children in list order (the usual case on a day's update).
    bool inOrder = !worldStatList.empty();
    platform::GameObject* parent = inOrder ? worldStatList.front().get()->gameObject()->parent() : nullptr;
    // With fewer children than rows, the unsigned subtraction below would wrap around.
    if (!parent || parent->ChildCount() < worldStatList.size())
        inOrder = false;
    for (size_t i = 0; inOrder && i < worldStatList.size(); ++i)
    {
        // Rows are expected at the tail, behind any other children: with 5 children and 3 rows,
        // row 0 belongs at index 5 - 3 + 0 = 2 and row 2 at index 4.
        size_t index = parent->ChildCount() - worldStatList.size() + i;
        inOrder = parent->Child(index) == worldStatList[i].get()->gameObject();
    }
    if (inOrder)
        return;
    // Sending each row to the end in list order leaves the rows A, B, C as the last three children
    // in just that order.
    for (const auto& row : worldStatList)
        row.get()->gameObject()->SetAsLastSibling();
}

void WorldStatPanelFiller::ScrollTop()
{
    auto* scroll = scrollRect.get();
    if (!scroll)
    {
        OnScrolled({0.0f, 1.0f});
        return;
    }
    scroll->SetNormalizedPosition({0.0f, 1.0f});
    // Sets the hints directly, so they do not depend on the scroll view raising its change signal.
    OnScrolled({0.0f, 1.0f});
}

void WorldStatPanelFiller::OnScrolled(platform::Vector2 position)
{
    // y is 1 at the top and 0 at the bottom. At the top the left alpha is 0 and the right 0.9;
    // halfway both are 0.45.
    float y = position.y;
    if (auto* left = leftArrow.get())
        left->CrossFadeColor({1.0f, 1.0f, 1.0f, 0.9f * (1.0f - y)}, 0.0f);
    if (auto* right = rightArrow.get())
        right->CrossFadeColor({1.0f, 1.0f, 1.0f, 0.9f * y}, 0.0f);
}

} // namespace game
