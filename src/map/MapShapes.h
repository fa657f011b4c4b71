// The shape files of the map: the world map (one shape per country, in map pixels with y down) and
// the country silhouettes of the management screen.
#pragma once

#include "platform/DataProblem.h"

#include "platform/Math.h"
#include "platform/render/Triangulator.h"
#include "platform/ui/Graphic.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

inline constexpr std::string_view kWorldMapPath = "Data/WorldMap";
inline constexpr std::string_view kCountrySilhouetteFolder = "Data/CountrySilhouettes/";

struct WorldMapCountryShape
{
    std::string countryId;
    // The centre as a fraction of the map from its bottom-left corner.
    platform::Vector2 defaultCenterPointRatio;
    std::vector<platform::PolygonRings> polygons;
};

struct WorldMapShapes
{
    float width = 950.0f;
    float height = 620.0f;
    // Land that belongs to no country of the roster; drawn untinted.
    std::vector<std::vector<platform::PolygonRings>> land;
    std::vector<WorldMapCountryShape> countries;

    const WorldMapCountryShape* Find(std::string_view countryId) const;
};

struct CountrySilhouette
{
    std::string _id;
    float width = 0.0f; // the picture box (the sprite rectangle of the marker spots)
    float height = 0.0f;
    std::vector<platform::PolygonRings> polygons;
};

// Each problem is one logged error naming the file and member; none when the file cannot be used.
std::optional<WorldMapShapes> ParseWorldMap(std::string_view text, std::string_view file);
// The same, reporting every problem to `problems` instead of the log.
std::optional<WorldMapShapes> ParseWorldMap(std::string_view text, platform::DataProblems& problems);
std::optional<CountrySilhouette> ParseCountrySilhouette(std::string_view text, std::string_view file);
// The same, reporting every problem to `problems` instead of the log.
std::optional<CountrySilhouette> ParseCountrySilhouette(std::string_view text,
                                                        platform::DataProblems& problems);

// The world map asset; none (logged) when it is missing or does not read.
std::optional<WorldMapShapes> LoadWorldMap(std::string_view resourcePath = kWorldMapPath);
// "Data/CountrySilhouettes/<id>"; none (logged, naming the country) when it is missing or does not read.
std::optional<CountrySilhouette> LoadCountrySilhouette(std::string_view countryId);

// The shapes as VectorImage takes them, with an invisible rectangle over the whole frame
// (0, 0)–(width, height): shapes that share a frame then line up when each is fitted on its own.
std::vector<platform::VectorShape> FramedShapes(const std::vector<platform::PolygonRings>& polygons,
                                                float width, float height,
                                                platform::Color color = platform::Color::White());

} // namespace game
