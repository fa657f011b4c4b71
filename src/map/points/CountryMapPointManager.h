// CountryMapPointManager: pops case markers up at the selected country's spots on its picture, at a
// rate that follows the day's new cases through a threshold table; markers are pooled and reused.
#pragma once

#include "map/points/CircleAnimation.h"
#include "map/points/CountryMapPoint.h"
#include "platform/core/PoolingSystem.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Graphic.h"
#include "sim/CountryCaseInfo.h"
#include "state/PlayerInfoLoadedListener.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game
{

class CountryMapPointManager : public platform::Singleton<CountryMapPointManager>
{
public:
    static constexpr float kNever = 2147483648.0f;
    static constexpr float kMarkerIdleDelay = 6.0f;

    // Template of one marker (it needs a CircleAnimation); no markers when unset.
    platform::TemplateRef circleTemplate;
    // Thresholds in ascending caseIncrement order.
    std::vector<CounryCaseExplosionRate> caseExplosionRates;
    float explosionCountPerSec = 0.0f;
    std::vector<CountryMapPoint> mapPoints;
    std::optional<CountryMapPoint> selectedCountryMapPoint = CountryMapPoint{};
    // The country picture the markers sit on.
    platform::Ref<platform::VectorImage> countryMap;
    // Where Start finds the country picture when countryMap is unset (the management screen's).
    std::function<platform::VectorImage*()> countryMapSource;
    float time = 0.0f;
    std::vector<platform::Ref<CircleAnimation>> circleAnimations;
    // Whether Start reads the point data asset into mapPoints.
    bool loadPointData = true;
    // The pool id under which markers are kept by the pooling system (when there is one).
    std::string poolId = "CaseMarker";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // Seconds between markers; kNever when the rate is not positive.
    float Frequency() const { return explosionCountPerSec > 0.0f ? 1.0f / explosionCountPerSec : kNever; }
    // The picture's resource path (its silhouette), and showing another.
    std::string CountrySprite() const;
    void SetCountrySprite(const std::string& sprite);

    void UpdatePoints(const CountryCaseInfo& caseInfo);
    // The first record with this id, or none.
    std::optional<CountryMapPoint> GetMapPoint(const std::string& id) const;
    float CalculateExplosionCount(float caseIncrement) const;
    // A marker at a ratio position of the picture: a free pooled one, else a new one.
    void CreateExplosion(platform::Vector2 ratio);

    // The rate a table gives a day's new cases: the highest threshold not above it; 0 below all.
    static float CalculateExplosionCount(const std::vector<CounryCaseExplosionRate>& rates,
                                         float caseIncrement);

private:
    void OnLoaded(bool isLoaded);
    CircleAnimation* NewMarker(platform::GameObject* parent);
    struct platform::SourceObjects* MarkerPool();

    PlayerInfoLoadedListener listener{[this](bool isLoaded) { OnLoaded(isLoaded); }};
    std::string warnedCountry;
};

} // namespace game
