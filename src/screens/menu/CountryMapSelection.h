// CountryMapSelection: the world map of the country selection, which colours the chosen country's
// shape and lights the one under the pointer; CountryMapSelectionItem: one country's shape on it.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

#include <map>
#include <string>

namespace game
{

class CountryMapSelectionItem : public platform::Component
{
public:
    std::string countryId;
    // The shape that is coloured (the vector image on the same object when unset).
    platform::Ref<platform::VectorImage> svgImage;
    platform::SpritePtr dontPreserveViewporSprite;
    platform::Vector2 defaultCenterPointRatio;

    platform::VectorImage* Shape();
};

class CountryMapSelection : public platform::Component
{
public:
    std::map<std::string, platform::Ref<CountryMapSelectionItem>> countryList;
    platform::Color deselectedColor = platform::Color::Black();
    platform::Color selectedColor{1.0f, 0.0f, 0.0f, 1.0f};
    platform::Color hoveredColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Registers every item below by its country id and resets the colours.
    void Awake() override;
    // Every shape in deselectedColor.
    void ResetCountries();
    // Resets, then colours that country's shape; an unknown id is logged and leaves all deselected.
    void SelectCountry(const std::string& countryId);
    // The country coloured last; empty when none.
    const std::string& SelectedCountryId() const { return selected; }
    // Lights a country in hoveredColor (the chosen one keeps selectedColor); empty: none. An id the
    // map does not hold lights nothing.
    void HoverCountry(const std::string& countryId);
    const std::string& HoveredCountryId() const { return hovered; }

private:
    void Paint(const std::string& countryId, platform::Color color);
    std::string selected;
    std::string hovered;
};

} // namespace game
