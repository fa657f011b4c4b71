// The case markers: rate table, spot geometry, one marker a frame, pooling and the idle release.
#include "support/HeadlessFixture.h"

#include "map/points/CountryMapPointManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/core/PoolingSystem.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <memory>
#include <set>

namespace
{
using game::CircleAnimation;
using game::CounryCaseExplosionRate;
using game::CountryMapPoint;
using game::CountryMapPointManager;
using platform::Vector2;

// Follows new cases to markers on the country picture: a threshold table gives the rate, a
// country's points give the spots, and the manager adds at most one marker a frame. Markers that
// finish fading are reused, and idle ones go back to the pool or, without one, are destroyed. In
// the scene tests Build makes the manager, picture and template, Day feeds it one country's
// figures, and Step lets time pass. The withPool flag counts only if it is set before Build.
const std::vector<CounryCaseExplosionRate> kTable{{0.0f, 1.0f}, {100.0f, 2.0f}, {1000.0f, 5.0f}};

TEST(CaseExplosionRateTest, PicksTheHighestThresholdNotAboveTheIncrement)
{
    // A threshold belongs to its own row: 99 still gives 1 while 100 gives 2. Below the first
    // threshold, as with −1, the rate is 0.
    struct Case
    {
        float increment;
        float rate;
    } cases[] = {{150.0f, 2.0f}, {99.0f, 1.0f},  {5000.0f, 5.0f}, {-1.0f, 0.0f},
                 {0.0f, 1.0f},   {100.0f, 2.0f}, {1000.0f, 5.0f}, {999.99f, 2.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(CountryMapPointManager::CalculateExplosionCount(kTable, c.increment), c.rate)
            << c.increment;
    // An empty table gives 0 however large the increment is.
    EXPECT_EQ(CountryMapPointManager::CalculateExplosionCount({}, 1e9f), 0.0f);
}

TEST(CaseExplosionRateTest, FrequencyIsTheTimeBetweenMarkers)
{
    CountryMapPointManager manager;
    // The frequency is 1 / rate in seconds, so 4 a second gives 0.25. Zero and negative rates give
    // kNever instead of a division by zero or a negative wait.
    struct Case
    {
        float rate;
        float frequency;
    } cases[] = {{2.0f, 0.5f},
                 {4.0f, 0.25f},
                 {0.0f, CountryMapPointManager::kNever},
                 {-3.0f, CountryMapPointManager::kNever}};
    for (const auto& c : cases)
    {
        manager.explosionCountPerSec = c.rate;
        EXPECT_EQ(manager.Frequency(), c.frequency) << c.rate;
    }
    EXPECT_EQ(CountryMapPointManager::kNever, 2147483648.0f);
}

TEST(MapPointGeometryTest, RatioPositionsFollowThePictureAsDrawn)
{
    // Ratios run from −1 to 1 out from the centre of the picture as fitted, not of the element. A
    // 100 × 100 sprite in 400 × 200 is drawn 200 × 200, so (1, 1) lies at (100, 100) and not at
    // (200, 100).
    struct Case
    {
        Vector2 ratio, rect, sprite, local;
    } cases[] = {
        {{1, 1}, {400, 200}, {100, 100}, {100, 100}},
        {{1, 1}, {200, 400}, {100, 100}, {100, 100}},
        {{0.5f, -0.5f}, {400, 200}, {100, 100}, {50, -50}},
        {{-1, 1}, {512, 512}, {512, 256}, {-256, 128}},
        {{0, 0}, {300, 100}, {50, 80}, {0, 0}},
    };
    for (const auto& c : cases)
    {
        Vector2 local = game::RatioToLocal(c.ratio, c.rect, c.sprite);
        EXPECT_FLOAT_EQ(local.x, c.local.x);
        EXPECT_FLOAT_EQ(local.y, c.local.y);
        // Converts back, so the two functions have to stay exact inverses of each other.
        Vector2 back = game::LocalToRatio(local, c.rect, c.sprite);
        EXPECT_FLOAT_EQ(back.x, c.ratio.x);
        EXPECT_FLOAT_EQ(back.y, c.ratio.y);
    }
    // An empty element or picture has no ratio space.
    EXPECT_EQ(game::LocalToRatio({10, 10}, {0, 0}, {100, 100}).x, 0.0f);
    EXPECT_EQ(game::RatioToLocal({1, 1}, {100, 100}, {0, 0}).x, 0.0f);
}

TEST(CountryMapPointDataTest, ReadsRecordsAndSkipsBrokenOnes)
{
    platform::LogCapture log;
    // Three kinds of gap: a point without y is dropped and its record kept, a record without _id
    // is dropped, and an empty point list is accepted.
    auto data = game::ParseCountryMapPointData(
        R"({"mapPoints": [{"_id": "AAA", "sprite": "Data/CountrySilhouettes/AAA", "points": [{"x": 0.5, "y": -0.25}, {"x": 1}]},
                          {"sprite": "x"}, {"_id": "BBB", "points": []}]})",
        "CountryMapPointData.json");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->mapPoints.size(), 2u);
    EXPECT_EQ(data->mapPoints[0]._id, "AAA");
    ASSERT_EQ(data->mapPoints[0].points.size(), 1u);
    EXPECT_EQ(data->mapPoints[0].points[0].y, -0.25f);
    // This is BBB, third in the input but second in the result. The logged indices below count
    // positions in the input.
    EXPECT_TRUE(data->mapPoints[1].points.empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "mapPoints[0] (AAA).points[1]"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "mapPoints[1]._id"));
    // The root has to be an object; an array gives no data at all.
    EXPECT_FALSE(game::ParseCountryMapPointData("[1]", "f.json"));

    CountryMapPoint original = data->mapPoints[0];
    // The clone has its own point list, so changing it leaves the original as it was.
    CountryMapPoint copy = original.Clone();
    copy.points[0].x = 9.0f;
    EXPECT_EQ(original.points[0].x, 0.5f);
}

class MarkerFixture : public testing_support::HeadlessFixture
{
protected:
    CountryMapPointManager* manager = nullptr;
    platform::VectorImage* picture = nullptr;
    platform::PoolingSystem* pooling = nullptr;
    // Counts runs of the template, that is, newly built markers; a reused one does not raise it.
    int madeMarkers = 0;
    bool withPool = true;

    void Build()
    {
        LoadScene("Markers",
                  [this](platform::Scene& s)
                  {
                      if (withPool)
                          pooling = s.CreateObject("Pool")->AddComponent<platform::PoolingSystem>();
                      auto* map = s.CreateObject("CountryMap");
                      map->AddComponent<platform::RectTransform>()->sizeDelta = {400, 200};
                      picture = map->AddComponent<platform::VectorImage>();
                      manager = s.CreateObject("Markers")->AddComponent<CountryMapPointManager>();
                      // Keeps the manager to the two countries set below instead of loading point
                      // data.
                      manager->loadPointData = false;
                      manager->countryMap = platform::Ref<platform::VectorImage>(picture);
                      // With this table Day gives no markers below 1 new case, 2 a second from 1,
                      // and 100 a second from 100.
                      manager->caseExplosionRates = {{1.0f, 2.0f}, {100.0f, 100.0f}};
                      manager->mapPoints = {{"AAA", "", {{1, 1}, {-1, -1}, {0.5f, 0.5f}}},
                                            {"ONE", "", {{0.5f, -0.5f}}}};
                      manager->circleTemplate = std::make_shared<const platform::ObjectTemplate>(
                          [this](platform::GameObject& o)
                          {
                              ++madeMarkers;
                              o.AddComponent<platform::RectTransform>()->sizeDelta = {10, 10};
                              o.AddComponent<CircleAnimation>()->fadeDuration = 1.0f;
                          });
                  });
        Step();
    }

    // Only the id and the increment are filled in: the id chooses the points, the increment the
    // rate.
    void Day(const std::string& id, float newCases)
    {
        game::CountryCaseInfo info;
        info._id = id;
        info.totalCaseIncrement = newCases;
        manager->UpdatePoints(info);
    }

    int Playing() const
    {
        int n = 0;
        // A reference may be empty once its marker has been destroyed, so it is tested before use.
        for (const auto& ref : manager->circleAnimations)
            if (ref && ref->IsPlaying())
                ++n;
        return n;
    }

    size_t PoolClones() const
    {
        // Finds the manager's own pool by id and gives 0 if there is none yet. It needs the
        // pooling object, so it is only for tests that keep withPool set.
        for (const auto& pool : pooling->SourceObjects)
            if (pool.ID == manager->poolId)
                return pool.clones.size();
        return 0;
    }
};

TEST_F(MarkerFixture, AtMostOneMarkerAFrame)
{
    Build();
    Day("AAA", 500.0f); // 100 a second: more than one a frame at 60 frames a second
    EXPECT_EQ(manager->explosionCountPerSec, 100.0f);
    Step(30);
    // At 100 a second, half a second would call for 50 markers, but 30 frames allow 30. Each fades
    // for a full second, so all are still playing and none could be reused.
    EXPECT_EQ(Playing(), 30);
    EXPECT_EQ(madeMarkers, 30);
}

TEST_F(MarkerFixture, NoMarkersWithoutNewCases)
{
    Build();
    Day("AAA", 0.0f);
    EXPECT_EQ(manager->explosionCountPerSec, 0.0f);
    Step(600);
    EXPECT_TRUE(manager->circleAnimations.empty());
    EXPECT_EQ(madeMarkers, 0);
}

TEST_F(MarkerFixture, MarkersWaitWhileGameTimeStands)
{
    Build();
    Day("AAA", 50.0f);
    platform::Time::SetTimeScale(0.0f);
    // Five seconds of frames, enough for ten markers at 2 a second if game time were running.
    Step(300);
    EXPECT_EQ(madeMarkers, 0);
    platform::Time::SetTimeScale(1.0f);
    Step(60);
    EXPECT_GT(madeMarkers, 0);
}

TEST_F(MarkerFixture, ACountryWithOnePointPutsEveryMarkerThere)
{
    Build();
    Day("ONE", 500.0f);
    Step(20);
    // One marker a frame for 20 frames, none finished yet.
    ASSERT_EQ(manager->circleAnimations.size(), 20u);
    for (const auto& ref : manager->circleAnimations)
    {
        Vector2 p = ref->gameObject()->GetComponent<platform::RectTransform>()->anchoredPosition();
        // Half of the half-width 200 is 100, and half of the half-height 100 is 50, downwards.
        EXPECT_FLOAT_EQ(p.x, 100.0f); // no silhouette: the picture is the whole 400 × 200 element
        EXPECT_FLOAT_EQ(p.y, -50.0f);
        EXPECT_EQ(ref->gameObject()->parent(), picture->gameObject());
    }
}

TEST_F(MarkerFixture, ACountryWithoutPointsLogsAndMakesNoMarkers)
{
    Build();
    // A known country comes first, so there is a rate that the unknown one could wrongly replace.
    Day("AAA", 50.0f);
    float rate = manager->explosionCountPerSec;
    platform::LogCapture log;
    Day("ZZZ", 5000.0f);
    Day("ZZZ", 5000.0f);
    // The same unknown id is reported once, although it was passed twice.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "ZZZ"));
    EXPECT_FALSE(manager->selectedCountryMapPoint);
    EXPECT_EQ(manager->explosionCountPerSec, rate);
    // The rate of 2 a second is still set, so it is the missing point selection that keeps markers
    // away for these two seconds.
    Step(120);
    EXPECT_EQ(madeMarkers, 0);
}

TEST_F(MarkerFixture, FinishedMarkersAreReusedAndThePoolStopsGrowing)
{
    Build();
    Day("AAA", 50.0f); // two a second, each fades for one second
    Step(60 * 10);
    size_t clonesAfterTen = PoolClones();
    int madeAfterTen = madeMarkers;
    // Two a second with a one-second fade means about two at a time, and the limit allows one more
    // for overlap. Without reuse, ten seconds would make about 20.
    EXPECT_LE(madeAfterTen, 3);
    Step(60 * 20);
    EXPECT_EQ(PoolClones(), clonesAfterTen);
    EXPECT_EQ(madeMarkers, madeAfterTen);

    // No new cases: the markers rest, then go back to the pool after their idle delay.
    Day("AAA", 0.0f);
    // Eight seconds cover the rest of the fade and the idle delay after it.
    Step(60 * 8);
    EXPECT_TRUE(manager->circleAnimations.empty());
    for (const auto& pool : pooling->SourceObjects)
        for (const auto& clone : pool.clones)
        {
            // A clone entry may be empty, so only the ones that still exist are checked.
            if (clone)
            {
                EXPECT_FALSE(clone->activeSelf());
            }
        }

    // Cases again: the pooled markers come back before any new one is made.
    Day("AAA", 50.0f);
    Step(60 * 2);
    EXPECT_FALSE(manager->circleAnimations.empty());
    EXPECT_EQ(madeMarkers, madeAfterTen);
    EXPECT_EQ(PoolClones(), clonesAfterTen);
}

TEST_F(MarkerFixture, WithoutAPoolIdleMarkersAreDestroyed)
{
    // Build reads this flag, so it has to be cleared before the call.
    withPool = false;
    Build();
    Day("AAA", 50.0f);
    Step(60 * 3);
    EXPECT_FALSE(manager->circleAnimations.empty());
    Day("AAA", 0.0f);
    Step(60 * 8);
    EXPECT_TRUE(manager->circleAnimations.empty());
    // The objects are really gone from the picture, not merely switched off as they are with a
    // pool.
    EXPECT_EQ(picture->gameObject()->ChildCount(), 0u);
}

TEST_F(MarkerFixture, NoTemplateOrPictureMeansNoMarkers)
{
    Build();
    Day("AAA", 500.0f);
    auto kept = manager->circleTemplate;
    // The rate stays at 100 a second throughout, so each half below has just one thing missing:
    // first the template, then the picture.
    manager->circleTemplate = nullptr;
    Step(30);
    EXPECT_EQ(madeMarkers, 0);
    manager->circleTemplate = kept;
    platform::DestroyImmediate(picture->gameObject());
    Step(30);
    EXPECT_EQ(madeMarkers, 0);
}

class CircleAnimationTest : public testing_support::HeadlessFixture
{
};

TEST_F(CircleAnimationTest, FadePlaysOncePausesOnItsLastFrameAndIsReleasedWhenIdle)
{
    CircleAnimation* marker = nullptr;
    std::vector<float> poses;
    int ends = 0, releases = 0, destroyedSignals = 0;
    LoadScene("Circle",
              [&](platform::Scene& s)
              {
                  marker = s.CreateObject("Marker")->AddComponent<CircleAnimation>();
                  marker->fadeDuration = 0.5f;
                  // Records each normalized time the animation passes to its pose, so the last
                  // frame can be checked.
                  marker->pose = [&](float t) { poses.push_back(t); };
              });
    marker->pauseOnAnimationEnd = true;
    marker->destroyOnIdle = true;
    marker->destroyOnIdleDelay = 1.0f;
    // The callback replaces destruction: the object is only switched off, which is why the marker
    // can be used again at the end of the test.
    marker->release = [&](platform::GameObject* o)
    {
        ++releases;
        o->SetActive(false);
    };
    marker->OnAnimationEnd.Add([&] { ++ends; });
    marker->OnDestroyObject.Add([&] { ++destroyedSignals; });
    EXPECT_FALSE(marker->IsPlaying());

    marker->Play();
    EXPECT_TRUE(marker->IsPlaying());
    // 15 frames are 0.25 s, half of the fade.
    Step(15);
    EXPECT_GT(marker->NormalizedTime(), 0.0f);
    EXPECT_LT(marker->NormalizedTime(), 1.0f);
    // 45 frames in all, 0.75 s: past the end of the fade but well short of the one-second idle
    // delay.
    Step(30);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(marker->IsPlaying());
    // The animation rests at kPausedTime, and the pose was given that same value last, so what is
    // shown matches what is reported.
    EXPECT_FLOAT_EQ(marker->NormalizedTime(), CircleAnimation::kPausedTime);
    EXPECT_FLOAT_EQ(poses.back(), CircleAnimation::kPausedTime);

    // Idle for longer than the delay since the pause: handed back once.
    Step(90);
    // 90 frames are 1.5 s, so the delay has run out, and the frames after the release must not
    // trigger it again.
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(destroyedSignals, 1);
    EXPECT_FALSE(marker->gameObject()->activeSelf());

    // Played again it fades from the start.
    marker->gameObject()->SetActive(true);
    marker->Play();
    EXPECT_FLOAT_EQ(marker->NormalizedTime(), 0.0f);
    // 0.75 s again covers the half-second fade, and the end event fires a second time.
    Step(45);
    EXPECT_EQ(ends, 2);
}

} // namespace
