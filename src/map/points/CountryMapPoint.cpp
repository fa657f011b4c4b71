/*
 * Loads the marker spots and the explosion rates from JSON, and converts between ratio positions
 * and local positions on a fitted picture. Loading passes from a Load function to the parser that
 * takes a file name, and from there to the overload that does the work and collects problems. A
 * wrong top-level shape fails the whole parse, while a bad entry is reported and skipped, so a
 * returned list may be shorter than its source or empty.
 */
#include "map/points/CountryMapPoint.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "sim/DataAssets.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game
{

float PictureScale(platform::Vector2 rectSize, platform::Vector2 spriteSize)
{
    // The negated comparisons also turn away NaN, which a plain <= 0 test would let through.
    if (!(rectSize.x > 0.0f) || !(rectSize.y > 0.0f) || !(spriteSize.x > 0.0f) || !(spriteSize.y > 0.0f))
        return 0.0f;
    // A rectangle narrower in proportion than the sprite is limited by its width, otherwise by its
    // height: 200 × 100 for a 100 × 100 sprite compares 2 with 1 and takes the height factor, 1.
    return rectSize.x / rectSize.y < spriteSize.x / spriteSize.y ? rectSize.x / spriteSize.x
                                                                 : rectSize.y / spriteSize.y;
}

// A ratio of 1 is half the drawn picture, not half the rectangle. For a 100 × 100 sprite in a 200
// × 100 rectangle both halves are 50, so (0.5, −1) becomes (25, −50). An empty size gives (0, 0).
platform::Vector2 RatioToLocal(platform::Vector2 ratio, platform::Vector2 rectSize,
                               platform::Vector2 spriteSize)
{
    float k = PictureScale(rectSize, spriteSize);
    float halfW = spriteSize.x * k / 2.0f;
    float halfH = spriteSize.y * k / 2.0f;
    return {ratio.x * halfW, ratio.y * halfH};
}

// Undoes RatioToLocal when given the same two sizes: (25, −50) in that example returns to (0.5,
// −1).
platform::Vector2 LocalToRatio(platform::Vector2 local, platform::Vector2 rectSize,
                               platform::Vector2 spriteSize)
{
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
    platform::DataProblems problems(file);
    return ParseCountryMapPointData(text, problems);
}

std::optional<CountryMapPointData> ParseCountryMapPointData(std::string_view text,
                                                            platform::DataProblems& problems)
{
    // With exceptions turned off, broken text comes back as a discarded value, which the next test
    // catches.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        problems.Add("", "not a JSON object");
        return std::nullopt;
    }
    auto list = doc.find("mapPoints");
    if (list == doc.end() || !list->is_array())
    {
        problems.Add("mapPoints", "missing or not a list");
        return std::nullopt;
    }
    CountryMapPointData data;
    for (size_t i = 0; i < list->size(); ++i)
    {
        const auto& item = (*list)[i];
        // The order matters: each check makes the next one valid, and the string is read only once
        // its type is known.
        if (!item.is_object() || !item.contains("_id") || !item["_id"].is_string() ||
            item["_id"].get<std::string>().empty())
        {
            problems.Add(fmt::format("mapPoints[{}]._id", i), "missing or empty");
            continue;
        }
        CountryMapPoint record;
        record._id = item["_id"].get<std::string>();
        // The sprite is optional; without it the field stays empty and no problem is reported.
        if (auto sprite = item.find("sprite"); sprite != item.end() && sprite->is_string())
            record.sprite = sprite->get<std::string>();
        auto points = item.find("points");
        // A record without a points list is reported but still kept with no points, so its country
        // is found yet shows no markers.
        if (points == item.end() || !points->is_array())
        {
            problems.Add(fmt::format("mapPoints[{}] ({}).points", i, record._id), "missing or not a list");
        }
        else
        {
            for (size_t p = 0; p < points->size(); ++p)
            {
                const auto& point = (*points)[p];
                if (!point.is_object() || !point.contains("x") || !point.contains("y") ||
                    !point["x"].is_number() || !point["y"].is_number())
                {
                    problems.Add(fmt::format("mapPoints[{}] ({}).points[{}]", i, record._id, p),
                                 "not an {x, y} point");
                    continue;
                }
                record.points.push_back({point["x"].get<float>(), point["y"].get<float>()});
            }
        }
        data.mapPoints.push_back(std::move(record));
    }
    return data;
}

// Returns none when no asset is found or its text cannot be loaded; otherwise the parser decides.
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
    platform::DataProblems problems(file);
    return ParseCaseExplosionRates(text, problems);
}

std::optional<std::vector<CounryCaseExplosionRate>> ParseCaseExplosionRates(std::string_view text,
                                                                            platform::DataProblems& problems)
{
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        problems.Add("", "not a JSON object");
        return std::nullopt;
    }
    auto list = doc.find("caseExplosionRates");
    if (list == doc.end() || !list->is_array())
    {
        problems.Add("caseExplosionRates", "missing or not a list");
        return std::nullopt;
    }
    std::vector<CounryCaseExplosionRate> rates;
    for (size_t i = 0; i < list->size(); ++i)
    {
        const auto& item = (*list)[i];
        if (!item.is_object() || !item.contains("caseIncrement") || !item["caseIncrement"].is_number() ||
            !item.contains("explosionCount") || !item["explosionCount"].is_number())
        {
            problems.Add(fmt::format("caseExplosionRates[{}]", i),
                         "needs the numbers caseIncrement and explosionCount");
            continue;
        }
        rates.push_back({item["caseIncrement"].get<float>(), item["explosionCount"].get<float>()});
    }
    // Order is only reported; the list is neither sorted nor rejected. CalculateExplosionCount
    // searches from the back and relies on ascending thresholds: with 0, 100, 50, entry 2 is
    // reported, and an increment of 200 would pick the entry for 50.
    for (size_t i = 1; i < rates.size(); ++i)
        if (rates[i].caseIncrement < rates[i - 1].caseIncrement)
            problems.Add(fmt::format("caseExplosionRates[{}]", i), "thresholds are not in ascending order");
    return rates;
}

std::optional<std::vector<CounryCaseExplosionRate>> LoadCaseExplosionRates()
{
    auto text = platform::Resources::LoadText(kCaseExplosionRateDataPath);
    if (!text)
        return std::nullopt;
    return ParseCaseExplosionRates(*text, DataAssetFileName(kCaseExplosionRateDataPath));
}

} // namespace game
