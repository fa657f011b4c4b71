// PlayerCountryHighlight: outlines the player's country on the world map and places a marker on its
// centre, again on every new player record.
#pragma once

#include "map/MapShapes.h"
#include "map/WorldMapView.h"
#include "platform/Component.h"
#include "platform/ui/RectTransform.h"
#include "state/PlayerInfoLoadedListener.h"

#include <memory>
#include <optional>
#include <string>

namespace game
{

class PlayerCountryHighlight : public platform::Component
{
public:
    // The map the outline and the marker are drawn over; its frame has the map's aspect.
    std::shared_ptr<const WorldMapShapes> map;
    platform::Ref<MapOutline> outline;
    // Anchored at the country's middle as a fraction of the map frame; hidden without a country.
    platform::Ref<platform::RectTransform> marker;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Highlights a country (none: clears the highlight).
    void Highlight(const std::string& countryId);
    const std::string& HighlightedCountry() const { return highlighted; }

    // The country's centre on the map as a fraction from its bottom-left corner; none when the map
    // has no such country.
    static std::optional<platform::Vector2> CountryMiddle(const WorldMapShapes& shapes,
                                                          const std::string& countryId);

private:
    void OnPlayerInfoLoaded(bool isLoaded);

    std::string highlighted;
    PlayerInfoLoadedListener listener{[this](bool isLoaded) { OnPlayerInfoLoaded(isLoaded); }};
};

} // namespace game
