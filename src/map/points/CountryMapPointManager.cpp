/*
 * Shows case markers on the picture of the selected country, at a pace set by its latest case
 * increment. A loaded player record reaches UpdatePoints through the listener, which selects the
 * country's spots, switches the picture if needed and stores the rate. Update then counts time and
 * passes a random spot to CreateExplosion, which reuses a resting marker or gets one from
 * NewMarker. The circleAnimations list links the two: NewMarker adds to it, CreateExplosion
 * searches it, and each marker's OnDestroyObject handler removes its entry.
 */
#include "map/points/CountryMapPointManager.h"

#include "map/CountrySilhouetteView.h"
#include "map/MapShapes.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "state/PlayerInfoSystem.h"

#include <algorithm>

namespace game
{

void CountryMapPointManager::Start()
{
    if (loadPointData)
        if (auto data = LoadCountryMapPointData())
            for (const auto& record : data->mapPoints)
                mapPoints.push_back(record.Clone());
    if (!countryMap && countryMapSource)
        countryMap = platform::Ref<platform::VectorImage>(countryMapSource());
    // Comes last so that the spots and the picture are in place before a loaded record is handled.
    listener.Listen();
}

void CountryMapPointManager::OnEnable()
{
    listener.Listen();
}

void CountryMapPointManager::OnDisable()
{
    listener.Stop();
}

void CountryMapPointManager::OnDestroy()
{
    listener.Stop();
    // The markers die with the picture; the pool entry would only hold stale references.
    if (auto* pooling = platform::PoolingSystem::Instance())
        std::erase_if(pooling->SourceObjects, [&](const struct platform::SourceObjects& p)
                      { return p.ID == poolId && p.SourceTemplate == circleTemplate; });
}

void CountryMapPointManager::OnLoaded(bool isLoaded)
{
    if (!isLoaded)
        return;
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !system->IsLoaded())
        return;
    UpdatePoints(system->SelectedCountryLastCaseInfo());
}

// Gives the path in the form the records use, or an empty string while no picture with a size is
// shown. UpdatePoints then sees a mismatch and sets the picture again.
std::string CountryMapPointManager::CountrySprite() const
{
    auto* image = countryMap.get();
    if (!image)
        return {};
    auto* view = image->gameObject()->GetComponent<CountrySilhouetteView>();
    if (!view || view->countryId.empty() || view->PictureSize().x <= 0.0f)
        return {};
    return std::string(kCountrySilhouetteFolder) + view->countryId;
}

void CountryMapPointManager::SetCountrySprite(const std::string& sprite)
{
    auto* image = countryMap.get();
    if (!image)
        return;
    auto* view = image->gameObject()->GetComponent<CountrySilhouetteView>();
    if (!view)
    {
        view = image->gameObject()->AddComponent<CountrySilhouetteView>();
        view->image = platform::Ref<platform::VectorImage>(image);
    }
    std::string id = sprite;
    // Searching at position 0 only tests the start of the string. The folder is cut off to leave
    // the bare id; a name without the folder is used whole.
    if (id.rfind(kCountrySilhouetteFolder, 0) == 0)
        id = id.substr(kCountrySilhouetteFolder.size());
    view->ShowCountry(id);
}

// The selected record is a copy, kept while the id stays the same, so later changes to mapPoints
// do not reach it until another country is selected. Without a record the selection is empty and
// Update stays idle.
void CountryMapPointManager::UpdatePoints(const CountryCaseInfo& caseInfo)
{
    bool keep = selectedCountryMapPoint && !selectedCountryMapPoint->_id.empty() &&
                selectedCountryMapPoint->_id == caseInfo._id;
    if (!keep)
        selectedCountryMapPoint = GetMapPoint(caseInfo._id);
    if (!selectedCountryMapPoint)
    {
        // Logged once per country: the markers stay off until a country with spots is shown.
        if (warnedCountry != caseInfo._id)
        {
            warnedCountry = caseInfo._id;
            platform::Log::Warning("Case markers: the country {} has no map points", caseInfo._id);
        }
        return;
    }
    if (!selectedCountryMapPoint->sprite.empty() && CountrySprite() != selectedCountryMapPoint->sprite)
        SetCountrySprite(selectedCountryMapPoint->sprite);
    explosionCountPerSec = CalculateExplosionCount(caseInfo.totalCaseIncrement);
}

std::optional<CountryMapPoint> CountryMapPointManager::GetMapPoint(const std::string& id) const
{
    for (const auto& record : mapPoints)
        if (record._id == id)
            return record;
    return std::nullopt;
}

// Takes the last threshold that the increment reaches, so rates must ascend. With thresholds 0,
// 100 and 1000, an increment of 250 passes over 1000 and uses the entry for 100. An increment
// below all thresholds, or an empty list, gives 0.
float CountryMapPointManager::CalculateExplosionCount(const std::vector<CounryCaseExplosionRate>& rates,
                                                      float caseIncrement)
{
    for (auto it = rates.rbegin(); it != rates.rend(); ++it)
        if (it->caseIncrement <= caseIncrement)
            return it->explosionCount;
    return 0.0f;
}

float CountryMapPointManager::CalculateExplosionCount(float caseIncrement) const
{
    return CalculateExplosionCount(caseExplosionRates, caseIncrement);
}

void CountryMapPointManager::Update()
{
    // Time does not advance while there is nothing to show, and the check for points keeps the
    // random bound below above zero.
    if (!circleTemplate || !*circleTemplate || !selectedCountryMapPoint ||
        selectedCountryMapPoint->_id.empty() || selectedCountryMapPoint->points.empty())
        return;
    time += platform::Time::deltaTime();
    if (time > Frequency())
    {
        const auto& points = selectedCountryMapPoint->points;
        int32_t index = platform::CosmeticRandom::Below(static_cast<int32_t>(points.size()));
        CreateExplosion(points[static_cast<size_t>(index)]);
        // Starts again from zero instead of carrying the excess over, so a long frame yields one
        // marker and no burst afterwards.
        time = 0.0f;
    }
}

// The returned pointer leads into a vector and may dangle once another pool is added, so it should
// not be kept.
struct platform::SourceObjects* CountryMapPointManager::MarkerPool()
{
    auto* pooling = platform::PoolingSystem::Instance();
    if (!pooling)
        return nullptr;
    for (auto& pool : pooling->SourceObjects)
        if (pool.ID == poolId && pool.SourceTemplate == circleTemplate)
            return &pool;
    // A scene change empties the pools: register ours (again) when it is missing.
    struct platform::SourceObjects pool;
    pool.ID = poolId;
    pool.SourceTemplate = circleTemplate;
    pool.AllowGrow = true;
    pooling->SourceObjects.push_back(std::move(pool));
    return &pooling->SourceObjects.back();
}

CircleAnimation* CountryMapPointManager::NewMarker(platform::GameObject* parent)
{
    platform::GameObject* object = nullptr;
    auto* pooling = platform::PoolingSystem::Instance();
    // MarkerPool is called mainly for its side effect: the template must be registered before a
    // marker is spawned from it.
    if (MarkerPool() && pooling)
        object = pooling->SpawnAPS(circleTemplate);
    if (object)
    {
        // A marker from the pool may still hang under another parent, and its position is relative
        // to the picture.
        if (object->parent() != parent)
            object->SetParent(parent);
    }
    else
    {
        object = platform::SceneManager::Instantiate(*circleTemplate, parent, "CaseMarker");
    }
    auto* marker = object ? object->GetComponent<CircleAnimation>() : nullptr;
    if (!marker)
    {
        platform::Log::Error("Case markers: the marker template has no CircleAnimation");
        if (object)
            platform::Destroy(object);
        return nullptr;
    }
    marker->pauseOnAnimationEnd = true;
    marker->destroyOnIdle = true;
    marker->destroyOnIdleDelay = kMarkerIdleDelay;
    // A reused marker may carry idle time from its previous use.
    marker->idleTime = 0.0f;
    if (pooling)
        marker->release = [](platform::GameObject* o)
        {
            if (auto* p = platform::PoolingSystem::Instance())
                p->DestroyAPS(o);
            else
                platform::Destroy(o);
        };
    // A pooled marker can still hold the handler of its last use; without this, handlers would
    // pile up with each reuse.
    marker->OnDestroyObject.RemoveAll();
    // The handler holds Refs and checks the manager before use, because the marker's signal may
    // fire after the manager is gone.
    platform::Ref<CountryMapPointManager> self(this);
    platform::Ref<CircleAnimation> ref(marker);
    marker->OnDestroyObject.Add(
        [self, ref]
        {
            if (auto* manager = self.get())
                std::erase_if(manager->circleAnimations,
                              [&](const platform::Ref<CircleAnimation>& m) { return !m || m == ref; });
        });
    circleAnimations.emplace_back(marker);
    return marker;
}

void CountryMapPointManager::CreateExplosion(platform::Vector2 ratio)
{
    auto* image = countryMap.get();
    if (!image || !circleTemplate || !*circleTemplate)
        return;
    auto* rect = image->gameObject()->GetComponent<platform::RectTransform>();
    platform::Vector2 rectSize = rect ? rect->size() : platform::Vector2{};
    // Without a known picture size the rectangle stands in for it, so the scale is 1 and ratios
    // span the whole rectangle. Without a RectTransform both sizes are zero and the marker lands
    // in the centre.
    platform::Vector2 spriteSize = rectSize;
    if (auto* view = image->gameObject()->GetComponent<CountrySilhouetteView>();
        view && view->PictureSize().x > 0)
        spriteSize = view->PictureSize();
    platform::Vector2 local = RatioToLocal(ratio, rectSize, spriteSize);

    CircleAnimation* marker = nullptr;
    // Only a marker that has stopped playing and is still active is taken, so a running fade is
    // not cut short.
    for (auto& ref : circleAnimations)
        if (auto* m = ref.get(); m && !m->IsPlaying() && m->gameObject()->activeSelf())
        {
            marker = m;
            break;
        }
    if (!marker)
        marker = NewMarker(image->gameObject());
    if (!marker)
        return;
    if (auto* markerRect = marker->gameObject()->GetComponent<platform::RectTransform>())
    {
        // RatioToLocal measures from the picture's centre, so the anchors must sit there before
        // the position is set.
        markerRect->anchorMin = {0.5f, 0.5f};
        markerRect->anchorMax = {0.5f, 0.5f};
        markerRect->SetAnchoredPosition(local);
    }
    else
    {
        marker->gameObject()->localPosition = {local.x, local.y, 0.0f};
    }
    marker->Play();
}

} // namespace game
