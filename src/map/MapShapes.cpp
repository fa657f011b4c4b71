/*
 * Reads the map's shape assets from JSON text and prepares polygons for drawing. The Load
 * functions fetch the text and pass it to the matching Parse function, which checks the size first
 * and then reads the polygons through ReadMapPolygons. A bad size or a missing main list rejects
 * the whole file, while land or country entries whose polygons do not read are logged and skipped.
 * FramedShapes is the last step before a vector image.
 */
#include "map/MapShapes.h"

#include "map/MapJson.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "sim/DataAssets.h"

#include <nlohmann/json.hpp>

namespace game
{

const WorldMapCountryShape* WorldMapShapes::Find(std::string_view countryId) const
{
    // ParseWorldMap does not reject repeated ids, so the earlier record wins. The pointer refers
    // into `countries` and holds until that list changes.
    for (const auto& c : countries)
        if (c.countryId == countryId)
            return &c;
    return nullptr;
}

namespace
{
std::optional<float> PositiveNumber(const nlohmann::json& doc, const char* member)
{
    auto it = doc.find(member);
    // The test is on the float value: 1e-60 in the file becomes 0 as a float and is refused.
    if (it == doc.end() || !it->is_number() || !(it->get<float>() > 0))
        return std::nullopt;
    return it->get<float>();
}
} // namespace

std::optional<WorldMapShapes> ParseWorldMap(std::string_view text, std::string_view file)
{
    // With exceptions off, malformed text gives a discarded value instead of throwing.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        platform::Log::Error("Data asset {}: not a JSON object", file);
        return std::nullopt;
    }
    WorldMapShapes map;
    auto width = PositiveNumber(doc, "width");
    auto height = PositiveNumber(doc, "height");
    if (!width || !height)
    {
        platform::Log::Error("Data asset {}: width, height: missing or not positive", file);
        return std::nullopt;
    }
    map.width = *width;
    map.height = *height;
    // Land is optional: without a list the map still loads. An entry with an empty polygon list is
    // kept, unlike a country's.
    if (auto land = doc.find("land"); land != doc.end() && land->is_array())
        for (size_t i = 0; i < land->size(); ++i)
        {
            auto polygons = ReadMapPolygons((*land)[i].value("polygons", nlohmann::json()));
            if (!polygons)
                platform::Log::Error("Data asset {}: land[{}].polygons: not a list of rings", file, i);
            else
                map.land.push_back(std::move(*polygons));
        }
    auto countries = doc.find("countries");
    if (countries == doc.end() || !countries->is_array())
    {
        platform::Log::Error("Data asset {}: countries: missing or not a list", file);
        return std::nullopt;
    }
    for (size_t i = 0; i < countries->size(); ++i)
    {
        const auto& item = (*countries)[i];
        WorldMapCountryShape shape;
        // Anything but an object takes end() here, so the next test rejects it together with an
        // absent id.
        auto id = item.is_object() ? item.find("countryId") : item.end();
        if (id == item.end() || !id->is_string() || id->get<std::string>().empty())
        {
            platform::Log::Error("Data asset {}: countries[{}].countryId: missing or empty", file, i);
            continue;
        }
        shape.countryId = id->get<std::string>();
        auto ratio = item.find("defaultCenterPointRatio");
        // value() gives null for an absent coordinate, so the number test covers both a missing
        // and a mistyped one. Without a centre the country is skipped, even if its polygons are
        // good.
        if (ratio == item.end() || !ratio->is_object() || !ratio->value("x", nlohmann::json()).is_number() ||
            !ratio->value("y", nlohmann::json()).is_number())
        {
            platform::Log::Error(
                "Data asset {}: countries[{}] ({}).defaultCenterPointRatio: missing or not x, y", file, i,
                shape.countryId);
            continue;
        }
        shape.defaultCenterPointRatio = {(*ratio)["x"].get<float>(), (*ratio)["y"].get<float>()};
        auto polygons = ReadMapPolygons(item.value("polygons", nlohmann::json()));
        // A list that reads but holds no usable ring is refused too, as there would be nothing to
        // tint.
        if (!polygons || polygons->empty())
        {
            platform::Log::Error("Data asset {}: countries[{}] ({}).polygons: missing or not a list of rings",
                                 file, i, shape.countryId);
            continue;
        }
        shape.polygons = std::move(*polygons);
        map.countries.push_back(std::move(shape));
    }
    // Skipped entries do not fail the file, so `countries` may be shorter than the asset's list,
    // or empty.
    return map;
}

std::optional<CountrySilhouette> ParseCountrySilhouette(std::string_view text, std::string_view file)
{
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        platform::Log::Error("Data asset {}: not a JSON object", file);
        return std::nullopt;
    }
    CountrySilhouette silhouette;
    // The id is optional here; LoadCountrySilhouette compares it with the one asked for when it is
    // present.
    if (auto id = doc.find("_id"); id != doc.end() && id->is_string())
        silhouette._id = id->get<std::string>();
    auto width = PositiveNumber(doc, "width");
    auto height = PositiveNumber(doc, "height");
    if (!width || !height)
    {
        platform::Log::Error("Data asset {}: width, height: missing or not positive", file);
        return std::nullopt;
    }
    silhouette.width = *width;
    silhouette.height = *height;
    auto polygons = ReadMapPolygons(doc.value("polygons", nlohmann::json()));
    if (!polygons || polygons->empty())
    {
        platform::Log::Error("Data asset {}: polygons: missing or not a list of rings", file);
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
    // A mismatch is a warning only: the silhouette is still returned, and the caller shows what
    // the file holds.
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
    // The corners run round the picture box from (0, 0). A 200 × 100 box with a small island in
    // one corner is thus fitted as 200 × 100, not by the island's own extent.
    frame.rings = {{{0, 0}, {width, 0}, {width, height}, {0, height}}};
    frame.color = platform::Color::Clear();
    shapes.push_back(std::move(frame));
    for (const auto& p : polygons)
        shapes.push_back({p, color});
    return shapes;
}

} // namespace game
