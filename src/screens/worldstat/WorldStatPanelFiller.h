// WorldStatPanelFiller: the world statistics list: one row per country under the scroll view's
// content, ordered by total cases, deaths or recoveries (largest first, ties keep their order), with
// the two scroll hints that fade with the scroll position.
#pragma once

#include "platform/Component.h"
#include "platform/SceneManager.h"
#include "platform/Signal.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/worldstat/CountryListItemController.h"
#include "state/world/WorldStatViews.h"

#include <string>
#include <vector>

namespace game
{

enum class CaseInfoType
{
    TOTAL_CASE = 0,
    DEATH = 1,
    RECOVERY = 2,
};

// The key a row is ordered by: total cases, deaths or recoveries.
float CaseInfoKey(const CountryCaseInfo& caseInfo, CaseInfoType type);

class WorldStatPanelFiller : public platform::Component, public IWorldStatList
{
public:
    platform::Ref<platform::ScrollRect> scrollRect;
    // Fills a new row's object; it must add a CountryListItemController (with its view).
    platform::ObjectTemplate listItemTemplate;
    // The parent of the rows.
    platform::Ref<platform::RectTransform> contentTransform;
    CaseInfoType orderType = CaseInfoType::TOTAL_CASE;
    // The rows in display order.
    std::vector<platform::Ref<CountryListItemController>> worldStatList;
    // Scroll hints: shown while there is more of the list above (left) or below (right).
    platform::Ref<platform::Image> leftArrow;
    platform::Ref<platform::Image> rightArrow;
    // Raised after every re-order with the order key.
    platform::Signal<CaseInfoType> OnOrderChanged;

    void OnEnable() override;
    void OnDisable() override;

    bool CreateIfNotExist(const Country& country) override;
    bool Notify(const CountryCaseInfo& caseInfo) override;
    void Clear() override;
    std::vector<CountryCaseInfo> WorldStatList() const override;

    // Sets the order key and re-orders.
    void Order(CaseInfoType type);
    void OrderByTotalCase() { Order(CaseInfoType::TOTAL_CASE); }
    void OrderByDeath() { Order(CaseInfoType::DEATH); }
    void OrderByRecovery() { Order(CaseInfoType::RECOVERY); }
    // The next key (total cases → deaths → recoveries → total cases), re-ordered and scrolled to the top.
    void ToogleChangeOrder();
    // Re-orders by the current key and puts the rows in that order under their parent.
    void Order();

    // Scrolls to the top of the list and updates the hints.
    void ScrollTop() override;
    // Fades the hints to the vertical position y: left 0.9 × (1 − y), right 0.9 × y.
    void OnScrolled(platform::Vector2 position);

    // The row of a country; nullptr when there is none.
    CountryListItemController* Find(const std::string& countryId) const;

private:
    CountryListItemController* CreateListItem(const Country& country);
    void PlaceRows();
    float SortKey(const CountryCaseInfo& caseInfo) const;

    platform::Ref<platform::ScrollRect> subscribed;
    platform::ListenerId scrollListener = 0;
};

} // namespace game
