// The world map as UI elements: one tintable vector shape per country (each with its CountrySvg),
// the land of no country under them and the borders over them, all fitted into the map frame
// keeping the map's aspect; and MapOutline, the graphic that draws the borders.
#pragma once

#include "map/MapShapes.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Graphic.h"

#include <vector>

namespace game
{

// Lines along rings given in a picture of size `source` (y down), fitted into the element's
// rectangle keeping the aspect and centred, as VectorImage fits a framed shape.
class MapOutline : public platform::Graphic
{
public:
    std::vector<std::vector<platform::Vector2>> rings;
    platform::Vector2 source{950.0f, 620.0f};
    // Line width in canvas units; never thinner than one window pixel.
    float width = 1.0f;

    void Draw(platform::DrawContext& ctx) override;

private:
    std::vector<platform::Vertex> vertices;
    std::vector<int> indices;
};

struct WorldMapStyle
{
    platform::Color land = platform::Color::Hex(0x3A4350);
    platform::Color border = platform::Color::Hex(0x0F1318);
    float borderWidth = 1.0f;
    // The shapes' colour before the first tint.
    platform::Color untinted = platform::Color::Hex(0xDDDDDD);
};

// Builds the map under `frame` (an element with a rect transform, normally the one holding the
// CountrySvgManager): "Land", "Countries/<id>" and "Borders", each stretched over the frame. The
// country objects wake only once filled, so their shapes register whether or not the frame is live.
// Returns the number of country shapes made.
int BuildWorldMap(platform::GameObject* frame, const WorldMapShapes& map, const WorldMapStyle& style = {});

} // namespace game
