/*
 * Keeps the country shapes of the world map by id, tints them and answers where each country's
 * centre lies in the window. Awake takes the frame's offsets, which have to be there before shapes
 * register, because Register works out a centre point at once. The points are cached in window
 * pixels and worked out again from the stored ratios when GetCenterPoint notices another window
 * size.
 */
#include "map/CountrySvgManager.h"

#include "map/CountrySvg.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game
{
namespace
{
void ReportUnknown(const std::string& countryId)
{
    platform::Log::Error("There is no country with such a code." + countryId);
}
} // namespace

void CountrySvgManager::Awake()
{
    auto* rt = gameObject() ? gameObject()->GetComponent<platform::RectTransform>() : nullptr;
    if (!rt)
        return;
    // These are the distances of the frame's corners from its anchors, in canvas units; an inset
    // at the top or right is negative. Without a RectTransform the offsets keep their initial
    // values.
    platform::Vector2 max = rt->offsetMax();
    platform::Vector2 min = rt->offsetMin();
    topOffset = max.y;
    rightOffset = max.x;
    bottomOffset = min.y;
    leftOffset = min.x;
}

bool CountrySvgManager::Register(CountrySvg& shape)
{
    auto existing = countryImagePair.find(shape.countryId);
    // Only a live image blocks the id; an entry whose image is gone is taken over by the new
    // shape.
    if (existing != countryImagePair.end() && existing->second)
    {
        platform::Log::Error("The country shape {} is on the map twice; the second one is not used",
                             shape.countryId);
        return false;
    }
    countryImagePair[shape.countryId] = shape.swgImage;
    centerRatios[shape.countryId] = shape.defaultCenterPointRatio;
    countryCenterPointPair[shape.countryId] = ComputeCenterPoint(shape.defaultCenterPointRatio);
    pointsScreenWidth = platform::Screen::width();
    pointsScreenHeight = platform::Screen::height();
    return true;
}

void CountrySvgManager::Unregister(CountrySvg& shape)
{
    // A second shape with the same id was refused by Register, yet it may still unregister.
    // Comparing the images keeps it from removing the entry of the first one.
    auto it = countryImagePair.find(shape.countryId);
    if (it == countryImagePair.end() || (it->second && it->second.get() != shape.swgImage.get()))
        return;
    countryImagePair.erase(it);
    countryCenterPointPair.erase(shape.countryId);
    centerRatios.erase(shape.countryId);
}

platform::VectorImage* CountrySvgManager::Shape(const std::string& countryId) const
{
    auto it = countryImagePair.find(countryId);
    return it == countryImagePair.end() ? nullptr : it->second.get();
}

void CountrySvgManager::SetColorCountries(const CountryColorMap& colors)
{
    for (const auto& [id, color] : colors)
        SetColorCountry(id, color);
}

void CountrySvgManager::SetColorCountry(const std::string& countryId, platform::Color color)
{
    auto it = countryImagePair.find(countryId);
    if (it == countryImagePair.end())
    {
        ReportUnknown(countryId);
        return;
    }
    // A known country whose image is gone is skipped without a report.
    if (auto* image = it->second.get())
        image->color = color;
}

platform::Color CountrySvgManager::GetColorCountry(const std::string& countryId, platform::Color color)
{
    // Checked here as well as in SetColorCountry, so that an unknown id can answer white; the
    // early return also keeps the error from being logged twice.
    if (countryImagePair.find(countryId) == countryImagePair.end())
    {
        ReportUnknown(countryId);
        return platform::Color::White();
    }
    SetColorCountry(countryId, color);
    return color;
}

platform::Vector2 CountrySvgManager::GetCenterPoint(const std::string& countryId)
{
    if (pointsScreenWidth != platform::Screen::width() || pointsScreenHeight != platform::Screen::height())
        RecomputeCenterPoints();
    auto it = countryCenterPointPair.find(countryId);
    if (it == countryCenterPointPair.end())
    {
        ReportUnknown(countryId);
        return {-1.0f, -1.0f};
    }
    return it->second;
}

void CountrySvgManager::RecomputeCenterPoints()
{
    // The window changed size since the points were taken: the map moved with it.
    for (const auto& [id, ratio] : centerRatios)
        countryCenterPointPair[id] = ComputeCenterPoint(ratio);
    pointsScreenWidth = platform::Screen::width();
    pointsScreenHeight = platform::Screen::height();
}

platform::Vector2 CountrySvgManager::ComputeCenterPoint(platform::Vector2 ratio) const
{
    // The offsets are canvas units; the answer is window pixels from the window's lower-left corner. The
    // frame lies in the canvas, which the window may show with bars around it.
    float scale = platform::Canvas::ScaleFactor();
    // The ratio arithmetic runs in pixels, so the offsets are scaled first: at a factor of 2, a
    // right offset of -50 becomes -100.
    MapFrameOffsets offsets{topOffset * scale, bottomOffset * scale, rightOffset * scale, leftOffset * scale};
    const platform::Letterbox box = platform::Canvas::Placement();
    const platform::Vector2 inCanvas =
        CenterPoint(ratio, box.width, box.height, offsets, defaultSvgPixel, defaultSvgWidthHeightRatio);
    // The box is placed from the top of the window, but the answer counts from the bottom. In a
    // window 1000 high, a box at y 60 with height 900 leaves a bar of 40 below.
    const float below = static_cast<float>(platform::Screen::height()) - box.y - box.height;
    return {inCanvas.x + box.x, inCanvas.y + below};
}

platform::Vector2 CountrySvgManager::CenterPoint(platform::Vector2 ratio, float screenWidth,
                                                 float screenHeight, const MapFrameOffsets& offsets,
                                                 platform::Vector2 svgPixel, float svgWidthHeightRatio)
{
    // Right and top offsets are added because insets there are negative: a width of 1000 with left
    // 50 and right -100 gives a frame of 850.
    float w = screenWidth + offsets.right - offsets.left;
    float h = screenHeight + offsets.top - offsets.bottom;
    // Example without offsets: a 2000 x 1000 picture (ratio 2) in a 1000 x 800 frame (1.25) is
    // drawn 500 high with 150 free below, so the ratio (0.5, 0.5) gives (500, 400).
    if (svgWidthHeightRatio > w / h)
    {
        // The frame is narrower than the map: the map fills its width and is centred vertically.
        float m = w / svgPixel.x * svgPixel.y;
        return {offsets.left + w * ratio.x, h / 2 - m / 2 + offsets.bottom + m * ratio.y};
    }
    // Here the map fills the height and is centred sideways. The same picture in a 1200 x 400
    // frame is drawn 800 wide, starting at 200, so a horizontal ratio of 0.25 gives x = 400.
    float n = h / svgPixel.y * svgPixel.x;
    return {w / 2 - n / 2 + offsets.left + n * ratio.x, offsets.bottom + h * ratio.y};
}

} // namespace game
