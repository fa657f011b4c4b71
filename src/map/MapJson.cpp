/*
 * Turns parsed JSON values into colours and polygon lists for the map's data. A wrong type met
 * while reading makes the whole result empty, whereas a ring that is merely too short is left out.
 */
#include "map/MapJson.h"

#include <nlohmann/json.hpp>

#include <string>

namespace game
{

std::optional<platform::Color> ReadMapColor(const nlohmann::json& object, std::string_view member)
{
    if (!object.is_object())
        return std::nullopt;
    auto it = object.find(std::string(member));
    if (it == object.end() || !it->is_object())
        return std::nullopt;
    platform::Color c;
    // An absent optional channel succeeds and leaves the default in place; one that is present but
    // not a number fails, even for alpha.
    auto channel = [&](const char* name, float& out, bool required)
    {
        auto v = it->find(name);
        if (v == it->end())
            return !required;
        if (!v->is_number())
            return false;
        out = v->get<float>();
        return true;
    };
    if (!channel("r", c.r, true) || !channel("g", c.g, true) || !channel("b", c.b, true) ||
        !channel("a", c.a, false))
        return std::nullopt;
    return c;
}

std::optional<std::vector<platform::PolygonRings>> ReadMapPolygons(const nlohmann::json& value)
{
    if (!value.is_array())
        return std::nullopt;
    std::vector<platform::PolygonRings> polygons;
    polygons.reserve(value.size());
    for (const auto& polygon : value)
    {
        if (!polygon.is_array())
            return std::nullopt;
        platform::PolygonRings rings;
        for (const auto& ring : polygon)
        {
            if (!ring.is_array())
                return std::nullopt;
            std::vector<platform::Vector2> points;
            points.reserve(ring.size());
            for (const auto& p : ring)
            {
                if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number())
                    return std::nullopt;
                points.push_back({p[0].get<float>(), p[1].get<float>()});
            }
            // Rings of 4, 2 and 5 points keep the first and third. Rings of 2 and 5 points stop at
            // the first, leaving `rings` empty, so the polygon is dropped below.
            if (points.size() >= 3)
                rings.push_back(std::move(points));
            else if (rings.empty())
                break; // an outline that is no ring: its holes mean nothing
        }
        if (!rings.empty())
            polygons.push_back(std::move(rings));
    }
    // An empty list is a valid result; callers that need a shape test for it.
    return polygons;
}

} // namespace game
