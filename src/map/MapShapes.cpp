/*
 * Turns JSON text into world map and silhouette shapes and loads both from resources. Each loader
 * fetches the text and passes it with a file name to a parser, which collects what is wrong in a
 * problem list. The world map parser gives up on a bad document, size or country list, but passes
 * over a country that lacks a usable id, centre or outline and keeps the rest; a silhouette needs
 * its size and at least one polygon. FramedShapes prepares polygons for drawing.
 */
#include "map/MapShapes.h"

#include "map/MapJson.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "sim/DataAssets.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game
{

const WorldMapCountryShape* WorldMapShapes::Find(std::string_view countryId) const
{
    for (const auto& c : countries)
        if (c.countryId == countryId)
            return &c;
    return nullptr;
}

namespace
{
// Gives the number only when the member exists, is numeric and is above zero, so callers need one
// test for absent, mistyped, zero and negative sizes alike. The document must already be known to
// be an object.
std::optional<float> PositiveNumber(const nlohmann::json& doc, const char* member)
{
    auto it = doc.find(member);
    if (it == doc.end() || !it->is_number() || !(it->get<float>() > 0))
        return std::nullopt;
    return it->get<float>();
}
} // namespace

std::optional<WorldMapShapes> ParseWorldMap(std::string_view text, std::string_view file)
{
    platform::DataProblems problems(file);
    return ParseWorldMap(text, problems);
}

std::optional<WorldMapShapes> ParseWorldMap(std::string_view text, platform::DataProblems& problems)
{
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test turns into a reported problem.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        problems.Add("", "not a JSON object");
        return std::nullopt;
    }
    WorldMapShapes map;
    auto width = PositiveNumber(doc, "width");
    auto height = PositiveNumber(doc, "height");
    // The struct's default size of 950 × 620 does not stand in for a missing one: both members
    // must be given.
    if (!width || !height)
    {
        problems.Add("width, height", "missing or not positive");
        return std::nullopt;
    }
    map.width = *width;
    map.height = *height;
    // Land is optional, so a map without the list raises no problem; polygons that do not read are
    // reported by index and left out.
    if (auto land = doc.find("land"); land != doc.end() && land->is_array())
        for (size_t i = 0; i < land->size(); ++i)
        {
            auto polygons = ReadMapPolygons((*land)[i].value("polygons", nlohmann::json()));
            if (!polygons)
                problems.Add(fmt::format("land[{}].polygons", i), "not a list of rings");
            else
                map.land.push_back(std::move(*polygons));
        }
    auto countries = doc.find("countries");
    if (countries == doc.end() || !countries->is_array())
    {
        problems.Add("countries", "missing or not a list");
        return std::nullopt;
    }
    for (size_t i = 0; i < countries->size(); ++i)
    {
        const auto& item = (*countries)[i];
        WorldMapCountryShape shape;
        // An entry that is not an object gets the end iterator, so it is reported like one without
        // an id.
        auto id = item.is_object() ? item.find("countryId") : item.end();
        if (id == item.end() || !id->is_string() || id->get<std::string>().empty())
        {
            problems.Add(fmt::format("countries[{}].countryId", i), "missing or empty");
            continue;
        }
        shape.countryId = id->get<std::string>();
        auto ratio = item.find("defaultCenterPointRatio");
        // Null stands in for an absent x or y and fails the number test, so a half-filled centre
        // is reported and the country skipped.
        if (ratio == item.end() || !ratio->is_object() || !ratio->value("x", nlohmann::json()).is_number() ||
            !ratio->value("y", nlohmann::json()).is_number())
        {
            problems.Add(fmt::format("countries[{}] ({}).defaultCenterPointRatio", i, shape.countryId),
                         "missing or not x, y");
            continue;
        }
        shape.defaultCenterPointRatio = {(*ratio)["x"].get<float>(), (*ratio)["y"].get<float>()};
        auto polygons = ReadMapPolygons(item.value("polygons", nlohmann::json()));
        // An empty polygon list is refused as well, so a country that is kept has at least one
        // polygon.
        if (!polygons || polygons->empty())
        {
            problems.Add(fmt::format("countries[{}] ({}).polygons", i, shape.countryId),
                         "missing or not a list of rings");
            continue;
        }
        shape.polygons = std::move(*polygons);
        map.countries.push_back(std::move(shape));
    }
    return map;
}

std::optional<CountrySilhouette> ParseCountrySilhouette(std::string_view text, std::string_view file)
{
    platform::DataProblems problems(file);
    return ParseCountrySilhouette(text, problems);
}

std::optional<CountrySilhouette> ParseCountrySilhouette(std::string_view text,
                                                        platform::DataProblems& problems)
{
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        problems.Add("", "not a JSON object");
        return std::nullopt;
    }
    CountrySilhouette silhouette;
    // The id is optional here; left empty, it switches off the comparison in
    // LoadCountrySilhouette.
    if (auto id = doc.find("_id"); id != doc.end() && id->is_string())
        silhouette._id = id->get<std::string>();
    auto width = PositiveNumber(doc, "width");
    auto height = PositiveNumber(doc, "height");
    if (!width || !height)
    {
        problems.Add("width, height", "missing or not positive");
        return std::nullopt;
    }
    silhouette.width = *width;
    silhouette.height = *height;
    auto polygons = ReadMapPolygons(doc.value("polygons", nlohmann::json()));
    if (!polygons || polygons->empty())
    {
        problems.Add("polygons", "missing or not a list of rings");
        return std::nullopt;
    }
    silhouette.polygons = std::move(*polygons);
    return silhouette;
}

std::optional<WorldMapShapes> LoadWorldMap(std::string_view resourcePath)
{
    auto text = platform::Resources::LoadText(resourcePath);
    if (!text)
        return std::nullopt;
    return ParseWorldMap(*text, DataAssetFileName(resourcePath));
}

std::optional<CountrySilhouette> LoadCountrySilhouette(std::string_view countryId)
{
    std::string path = std::string(kCountrySilhouetteFolder) + std::string(countryId);
    auto text = platform::Resources::TryLoadText(path);
    if (!text)
    {
        platform::Log::Error("No silhouette for the country {} ({} is missing)", countryId, path);
        return std::nullopt;
    }
    auto silhouette = ParseCountrySilhouette(*text, DataAssetFileName(path));
    // A file holding another country's id is still used; the mismatch is only logged.
    if (silhouette && !silhouette->_id.empty() && silhouette->_id != countryId)
        platform::Log::Warning("{}: holds the country {}, not {}", DataAssetFileName(path), silhouette->_id,
                               countryId);
    return silhouette;
}

std::vector<platform::VectorShape> FramedShapes(const std::vector<platform::PolygonRings>& polygons,
                                                float width, float height, platform::Color color)
{
    std::vector<platform::VectorShape> shapes;
    shapes.reserve(polygons.size() + 1);
    platform::VectorShape frame;
    // One ring around the whole picture, listed first, so polygon i ends up at index i + 1 of the
    // result.
    frame.rings = {{{0, 0}, {width, 0}, {width, height}, {0, height}}};
    frame.color = platform::Color::Clear();
    shapes.push_back(std::move(frame));
    for (const auto& p : polygons)
        shapes.push_back({p, color});
    return shapes;
}

} // namespace game
