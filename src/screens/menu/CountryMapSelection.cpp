/*
 * Colours country shapes on a map from two remembered ids, the selected and the hovered one. Awake
 * fills the lookup by id; from then on a selection repaints all shapes, while a hover change
 * touches at most the old and the new shape.
 */
#include "screens/menu/CountryMapSelection.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

#include <vector>

namespace game
{

platform::VectorImage* CountryMapSelectionItem::Shape()
{
    if (!svgImage)
        svgImage = gameObject()->GetComponent<platform::VectorImage>();
    return svgImage.get();
}

void CountryMapSelection::Awake()
{
    std::vector<CountryMapSelectionItem*> items;
    gameObject()->GetComponentsInChildren<CountryMapSelectionItem>(items, true);
    // When two items carry the same id, the later one replaces the earlier.
    for (auto* item : items)
        countryList[item->countryId] = item;
    ResetCountries();
}

void CountryMapSelection::ResetCountries()
{
    selected.clear();
    for (auto& [id, ref] : countryList)
        if (auto* item = ref.get())
            if (auto* shape = item->Shape())
                shape->color = deselectedColor;
    // The loop has wiped the hover colour too, so it is put back.
    Paint(hovered, hoveredColor);
}

void CountryMapSelection::Paint(const std::string& countryId, platform::Color color)
{
    if (countryId.empty())
        return;
    auto it = countryList.find(countryId);
    if (it == countryList.end())
        return;
    if (auto* item = it->second.get())
        if (auto* shape = item->Shape())
            shape->color = color;
}

void CountryMapSelection::HoverCountry(const std::string& countryId)
{
    if (countryId == hovered)
        return;
    // Here hovered is still the previous country; it loses its light unless it is the selected
    // one.
    if (hovered != selected)
        Paint(hovered, deselectedColor);
    hovered = countryList.count(countryId) ? countryId : std::string();
    if (hovered != selected)
        Paint(hovered, hoveredColor);
}

void CountryMapSelection::SelectCountry(const std::string& countryId)
{
    ResetCountries();
    auto it = countryList.find(countryId);
    CountryMapSelectionItem* item = it == countryList.end() ? nullptr : it->second.get();
    if (!item)
    {
        platform::Log::Error("There is no country with such a code." + countryId);
        return;
    }
    if (auto* shape = item->Shape())
        shape->color = selectedColor;
    selected = countryId;
}

} // namespace game
