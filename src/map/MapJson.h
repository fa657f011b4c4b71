// Small readers shared by the map's data files: colours and shapes (rings of [x, y] points).
#pragma once

#include "platform/Math.h"
#include "platform/render/Triangulator.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace game
{

// The member {"r", "g", "b", "a"} of an object (alpha 1 when left out); none when it is not one.
std::optional<platform::Color> ReadMapColor(const nlohmann::json& object, std::string_view member);

// A shape: polygons, each a list of rings (outline first, then holes), each a list of [x, y].
// None when the value is not one; rings with fewer than three points are dropped.
std::optional<std::vector<platform::PolygonRings>> ReadMapPolygons(const nlohmann::json& value);

} // namespace game
