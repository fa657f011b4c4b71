// CountrySvgManager: every country shape of the world map by country id; tints them one by one or
// in bulk and tells where a country's centre lies on the screen.
#pragma once

#include "platform/Math.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Graphic.h"
#include "state/world/WorldStatViews.h"

#include <map>
#include <string>

namespace game
{

class CountrySvg;

// Insets of the map frame from the screen edges, as a rectangle's offsets: top and right are the
// upper-right offset's y and x, bottom and left the lower-left offset's y and x.
struct MapFrameOffsets
{
    float top = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float left = 0.0f;
};

class CountrySvgManager : public platform::Singleton<CountrySvgManager>, public ICountryColoring
{
public:
    std::map<std::string, platform::Ref<platform::VectorImage>> countryImagePair;
    // Centre points in pixels from the screen's bottom-left corner.
    std::map<std::string, platform::Vector2> countryCenterPointPair;
    // Taken from this object's rectangle at creation (canvas units).
    float topOffset = 0.0f;
    float bottomOffset = 0.0f;
    float rightOffset = 0.0f;
    float leftOffset = 0.0f;
    platform::Vector2 defaultSvgPixel{950.0f, 620.0f};
    float defaultSvgWidthHeightRatio = 1.532258f;

    void Awake() override;

    // Adds a shape under its country id; false (logged) for an id that is already registered.
    bool Register(CountrySvg& shape);
    // Forgets the shape when it is the one registered under its id.
    void Unregister(CountrySvg& shape);

    void SetColorCountries(const CountryColorMap& colors) override;
    void SetColorCountry(const std::string& countryId, platform::Color color);
    // Tints the shape and returns the colour; white (logged) for an id that is not registered.
    platform::Color GetColorCountry(const std::string& countryId, platform::Color color);
    // The country's centre in pixels from the screen's bottom-left corner; (-1, -1) (logged) for an
    // id that is not registered.
    platform::Vector2 GetCenterPoint(const std::string& countryId);

    // The registered shape of a country; nullptr when there is none.
    platform::VectorImage* Shape(const std::string& countryId) const;

    // Where a point of the map picture (a fraction from its bottom-left corner) lies on a screen
    // of W × H, with the map fitted into the frame keeping its aspect and centred.
    static platform::Vector2 CenterPoint(platform::Vector2 ratio, float screenWidth, float screenHeight,
                                         const MapFrameOffsets& offsets, platform::Vector2 svgPixel,
                                         float svgWidthHeightRatio);

private:
    void RecomputeCenterPoints();
    platform::Vector2 ComputeCenterPoint(platform::Vector2 ratio) const;

    std::map<std::string, platform::Vector2> centerRatios;
    int pointsScreenWidth = 0;
    int pointsScreenHeight = 0;
};

} // namespace game
