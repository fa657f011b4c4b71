// CountryMapPoint and CountryMapPointData: the case-marker spots of each country as ratio positions on
// its picture, their loading, and the conversion between ratio and local positions.
#pragma once

#include "platform/DataProblem.h"

#include "platform/Math.h"
#include "sim/CounryCaseExplosionRate.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

inline constexpr std::string_view kCountryMapPointDataPath = "Data/CountryMapPointData";
inline constexpr std::string_view kCaseExplosionRateDataPath = "Data/CaseExplosionRateData";

// One country's spots: (0, 0) is the picture's centre, x = ±1 its right/left edge, y = ±1 its top/bottom.
struct CountryMapPoint
{
    std::string _id;
    // Resource path of the country's picture ("Data/CountrySilhouettes/TUR").
    std::string sprite;
    std::vector<platform::Vector2> points;

    CountryMapPoint Clone() const { return *this; }
};

struct CountryMapPointData
{
    std::vector<CountryMapPoint> mapPoints;
};

// The scale of a picture of spriteSize drawn into a rectangle of rectSize keeping its aspect: the
// smaller of the two axis factors. 0 when either size is empty.
float PictureScale(platform::Vector2 rectSize, platform::Vector2 spriteSize);
// Ratio position to local position from the picture's centre, and back.
platform::Vector2 RatioToLocal(platform::Vector2 ratio, platform::Vector2 rectSize,
                               platform::Vector2 spriteSize);
platform::Vector2 LocalToRatio(platform::Vector2 local, platform::Vector2 rectSize,
                               platform::Vector2 spriteSize);

// Reads {"mapPoints": [...]}; records without an id and points that are not {x, y} are logged and
// left out. None (logged) when the text is not such an object.
std::optional<CountryMapPointData> ParseCountryMapPointData(std::string_view text, std::string_view file);
// The same, reporting every problem to `problems` instead of the log.
std::optional<CountryMapPointData> ParseCountryMapPointData(std::string_view text,
                                                            platform::DataProblems& problems);
// The first asset with a "mapPoints" member under "Data" ("Data/CountryMapPointData" first).
std::optional<CountryMapPointData> LoadCountryMapPointData();

// Reads {"caseExplosionRates": [{"caseIncrement", "explosionCount"}, ...]}; none (logged) when unusable.
std::optional<std::vector<CounryCaseExplosionRate>> ParseCaseExplosionRates(std::string_view text,
                                                                            std::string_view file);
// The same, reporting every problem to `problems` instead of the log.
std::optional<std::vector<CounryCaseExplosionRate>> ParseCaseExplosionRates(std::string_view text,
                                                                            platform::DataProblems& problems);
std::optional<std::vector<CounryCaseExplosionRate>> LoadCaseExplosionRates();

} // namespace game
