/*
 * Converts between ratio and local positions, and reads marker spots and explosion thresholds from
 * JSON. Both conversions rest on PictureScale, which makes them inverses for a picture that is not
 * empty. Both parsers give up only when the root or the list is wrong; a single bad entry is
 * logged and left out. The Load functions fetch the text and pass the asset's file name along for
 * the messages.
 */
#include "map/points/CountryMapPoint.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "sim/DataAssets.h"

#include <nlohmann/json.hpp>

namespace game
{

float PictureScale(platform::Vector2 rectSize, platform::Vector2 spriteSize)
{
    // Written as negated comparisons so that NaN sizes are caught as well as zero and negative
    // ones.
    if (!(rectSize.x > 0.0f) || !(rectSize.y > 0.0f) || !(spriteSize.x > 0.0f) || !(spriteSize.y > 0.0f))
        return 0.0f;
    // A rectangle narrower in proportion than the picture is limited by its width, otherwise by
    // its height. For a 200 by 100 rectangle and a 100 by 100 picture, 2 is not below 1, so the
    // scale is 100 / 100 = 1.
    return rectSize.x / rectSize.y < spriteSize.x / spriteSize.y ? rectSize.x / spriteSize.x
                                                                 : rectSize.y / spriteSize.y;
}

platform::Vector2 RatioToLocal(platform::Vector2 ratio, platform::Vector2 rectSize,
                               platform::Vector2 spriteSize)
{
    // Ratios span the drawn picture, not the rectangle. With a 200 by 100 rectangle and a 100 by
    // 100 picture both halves are 50, so (1, -0.5) becomes (50, -25). With an empty size the scale
    // is 0 and every finite ratio lands on the centre.
    float k = PictureScale(rectSize, spriteSize);
    float halfW = spriteSize.x * k / 2.0f;
    float halfH = spriteSize.y * k / 2.0f;
    return {ratio.x * halfW, ratio.y * halfH};
}

platform::Vector2 LocalToRatio(platform::Vector2 local, platform::Vector2 rectSize,
                               platform::Vector2 spriteSize)
{
    // The same scale and halves as in RatioToLocal, so (50, -25) goes back to (1, -0.5). Points
    // outside the picture give values beyond 1 or -1; nothing is clamped.
    float k = PictureScale(rectSize, spriteSize);
    float halfW = spriteSize.x * k / 2.0f;
    float halfH = spriteSize.y * k / 2.0f;
    // An empty picture has no ratio space: every point is its centre.
    if (!(halfW > 0.0f) || !(halfH > 0.0f))
        return {0.0f, 0.0f};
    return {local.x / halfW, local.y / halfH};
}

std::optional<CountryMapPointData> ParseCountryMapPointData(std::string_view text, std::string_view file)
{
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        platform::Log::Error("Data asset {}: not a JSON object", file);
        return std::nullopt;
    }
    auto list = doc.find("mapPoints");
    if (list == doc.end() || !list->is_array())
    {
        platform::Log::Error("Data asset {}: mapPoints: missing or not a list", file);
        return std::nullopt;
    }
    CountryMapPointData data;
    for (size_t i = 0; i < list->size(); ++i)
    {
        const auto& item = (*list)[i];
        // The order of these tests matters: item is const, and reading a missing key with [] on a
        // const object is undefined, so contains has to come first.
        if (!item.is_object() || !item.contains("_id") || !item["_id"].is_string() ||
            item["_id"].get<std::string>().empty())
        {
            platform::Log::Error("Data asset {}: mapPoints[{}]._id: missing or empty", file, i);
            continue;
        }
        CountryMapPoint record;
        record._id = item["_id"].get<std::string>();
        if (auto sprite = item.find("sprite"); sprite != item.end() && sprite->is_string())
            record.sprite = sprite->get<std::string>();
        auto points = item.find("points");
        // The record is kept even without a list of points. GetMapPoint then still finds the
        // country and its picture can be shown, while Update creates no markers for it.
        if (points == item.end() || !points->is_array())
        {
            platform::Log::Error("Data asset {}: mapPoints[{}] ({}).points: missing or not a list", file, i,
                                 record._id);
        }
        else
        {
            for (size_t p = 0; p < points->size(); ++p)
            {
                // The logged p counts entries in the asset; once a bad point has been left out, it
                // no longer matches the index in record.points.
                const auto& point = (*points)[p];
                if (!point.is_object() || !point.contains("x") || !point.contains("y") ||
                    !point["x"].is_number() || !point["y"].is_number())
                {
                    // The doubled braces are format escapes and print as {x, y}.
                    platform::Log::Error(
                        "Data asset {}: mapPoints[{}] ({}).points[{}]: not an {{x, y}} point", file, i,
                        record._id, p);
                    continue;
                }
                record.points.push_back({point["x"].get<float>(), point["y"].get<float>()});
            }
        }
        data.mapPoints.push_back(std::move(record));
    }
    return data;
}

std::optional<CountryMapPointData> LoadCountryMapPointData()
{
    auto path = FindDataAssetPath("mapPoints", kDataFolder, kCountryMapPointDataPath);
    if (!path)
    {
        platform::Log::Error("Data asset: no asset with a \"mapPoints\" member under {}", kDataFolder);
        return std::nullopt;
    }
    auto text = platform::Resources::LoadText(*path);
    if (!text)
        return std::nullopt;
    return ParseCountryMapPointData(*text, DataAssetFileName(*path));
}

std::optional<std::vector<CounryCaseExplosionRate>> ParseCaseExplosionRates(std::string_view text,
                                                                            std::string_view file)
{
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        platform::Log::Error("Data asset {}: not a JSON object", file);
        return std::nullopt;
    }
    auto list = doc.find("caseExplosionRates");
    if (list == doc.end() || !list->is_array())
    {
        platform::Log::Error("Data asset {}: caseExplosionRates: missing or not a list", file);
        return std::nullopt;
    }
    std::vector<CounryCaseExplosionRate> rates;
    for (size_t i = 0; i < list->size(); ++i)
    {
        const auto& item = (*list)[i];
        // Integers and fractions both pass is_number, and both are stored as float.
        if (!item.is_object() || !item.contains("caseIncrement") || !item["caseIncrement"].is_number() ||
            !item.contains("explosionCount") || !item["explosionCount"].is_number())
        {
            platform::Log::Error("Data asset {}: caseExplosionRates[{}]: needs the numbers caseIncrement and "
                                 "explosionCount",
                                 file, i);
            continue;
        }
        rates.push_back({item["caseIncrement"].get<float>(), item["explosionCount"].get<float>()});
    }
    // Order matters because CalculateExplosionCount searches from the back. With thresholds 0,
    // 500, 100 an increment of 600 would stop at 100 and never reach 500. The list is still
    // returned.
    for (size_t i = 1; i < rates.size(); ++i)
        if (rates[i].caseIncrement < rates[i - 1].caseIncrement)
            platform::Log::Warning(
                "Data asset {}: caseExplosionRates[{}]: thresholds are not in ascending order", file, i);
    return rates;
}

std::optional<std::vector<CounryCaseExplosionRate>> LoadCaseExplosionRates()
{
    // This asset has one fixed path, unlike the map points, which are searched for by member name.
    auto text = platform::Resources::LoadText(kCaseExplosionRateDataPath);
    if (!text)
        return std::nullopt;
    return ParseCaseExplosionRates(*text, DataAssetFileName(kCaseExplosionRateDataPath));
}

} // namespace game
