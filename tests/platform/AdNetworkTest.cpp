// The local advertisement network: fill over time, the order of its callbacks, its error codes.
#include "platform/ads/AdNetwork.h"
#include "platform/Time.h"
#include "support/HeadlessFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace platform;

// Drives the process-wide ad agent with short load times and a headless presenter, and writes its
// callbacks as short texts into one list. Comparing that list checks which callbacks came and in
// what order. Frames have to be stepped for load times to pass and for callbacks to arrive, so
// tests act, step, then compare.
class AdNetworkTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        // Comes before the presenter, settings and listeners are set, because a reset drops
        // listeners and would undo that work.
        AdNetwork::Reset();
        presenter = std::make_shared<HeadlessAdPresenter>(1.0, true);
        Net().SetPresenter(presenter);
        // Each format gets its own load time, so the waits in the tests are chosen just under or
        // just over these values.
        AdNetworkSettings s;
        s.rewardedLoadSeconds = 1.0;
        s.interstitialLoadSeconds = 0.5;
        s.bannerLoadSeconds = 0.25;
        s.rewardedRetrySeconds = 3.0;
        Net().Configure(s);
        Listen();
    }
    void TearDown() override
    {
        HeadlessFixture::TearDown();
        // The listeners capture this fixture, so they must be gone from the shared agent before
        // the fixture is destroyed.
        AdNetwork::Reset();
    }

    static AdNetwork& Net() { return AdNetwork::Agent(); }

    // Interstitial texts begin with "i " and banner texts with "b "; rewarded video has no prefix.
    // Failures append the numeric code, so one comparison covers both the event and its reason.
    void Listen()
    {
        auto& n = Net();
        n.rewardedVideoAvailabilityChanged.Add([this](bool v) { Note(v ? "available" : "unavailable"); });
        n.rewardedVideoOpened.Add([this] { Note("opened"); });
        n.rewardedVideoStarted.Add([this] { Note("started"); });
        n.rewardedVideoEnded.Add([this] { Note("ended"); });
        n.rewardedVideoRewarded.Add(
            [this](const AdPlacementInfo& p) {
                Note("rewarded " + p.placementName + " " + p.rewardName + " " +
                     std::to_string(p.rewardAmount));
            });
        n.rewardedVideoClosed.Add([this] { Note("closed"); });
        n.rewardedVideoShowFailed.Add([this](const AdNetworkError& e)
                                      { Note("show failed " + std::to_string(e.code)); });
        n.interstitialReady.Add([this] { Note("i ready"); });
        n.interstitialLoadFailed.Add([this](const AdNetworkError& e)
                                     { Note("i load failed " + std::to_string(e.code)); });
        n.interstitialOpened.Add([this] { Note("i opened"); });
        n.interstitialClosed.Add([this] { Note("i closed"); });
        n.interstitialShowFailed.Add([this](const AdNetworkError& e)
                                     { Note("i show failed " + std::to_string(e.code)); });
        n.bannerLoaded.Add([this] { Note("b loaded"); });
        n.bannerLoadFailed.Add([this](const AdNetworkError& e)
                               { Note("b failed " + std::to_string(e.code)); });
    }

    void Note(std::string text) { events.push_back(std::move(text)); }
    // Adding 0.5 before the cast rounds to the nearest whole frame. A quotient of 53.9999 gives 54
    // frames, where plain truncation would lose one.
    void Seconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }

    std::vector<std::string> events;
    // Shared with the network, so a test can change how a show ends or look at the banner while
    // the network uses the same object.
    std::shared_ptr<HeadlessAdPresenter> presenter;
};

using Events = std::vector<std::string>;

TEST_F(AdNetworkTest, RewardedVideoBecomesAvailableAfterItsLoadTimeAndPaysBeforeItCloses)
{
    // An empty key and an unknown format name are each refused with false, and neither keeps the
    // valid call after them from succeeding.
    EXPECT_FALSE(Net().Init("", "rewardedvideo"));
    EXPECT_FALSE(Net().Init("key", "video"));
    ASSERT_TRUE(Net().Init("key", "rewardedvideo"));
    EXPECT_FALSE(Net().IsRewardedVideoAvailable());
    // 0.9 s is still short of the 1.0 s load time; the next 0.2 s brings the total to 1.1 s and
    // passes it.
    Seconds(0.9f);
    EXPECT_TRUE(events.empty());
    Seconds(0.2f);
    EXPECT_EQ(events, Events{"available"});
    ASSERT_TRUE(Net().IsRewardedVideoAvailable());

    Net().ShowRewardedVideo("GameOver");
    // The ad counts as used from the moment of the call, although the "unavailable" callback
    // follows a frame later.
    EXPECT_FALSE(Net().IsRewardedVideoAvailable());
    EXPECT_EQ(events.size(), 1u) << "callbacks never arrive inside the call";
    Step();
    EXPECT_EQ(events, (Events{"available", "unavailable", "opened", "started"}));
    EXPECT_TRUE(Net().IsShowing());
    EXPECT_TRUE(presenter->IsOpen());

    // The presenter counts real time: a stopped game does not keep the advertisement open.
    Time::SetTimeScale(0.0f);
    Seconds(1.1f);
    Time::SetTimeScale(1.0f);
    // The reward comes after "ended" and before "closed", so a listener that acts on closing
    // already knows whether it was paid.
    EXPECT_EQ(events, (Events{"available", "unavailable", "opened", "started", "ended",
                              "rewarded GameOver Reward 1", "closed"}));
    EXPECT_FALSE(Net().IsShowing());
    // The next video loads by itself.
    Seconds(1.1f);
    // No load was requested: 1.1 s after the close covers the 1.0 s load time of a video the
    // network started by itself.
    EXPECT_EQ(events.back(), "available");
    EXPECT_EQ(Net().RewardedShows(), 1);
}

TEST_F(AdNetworkTest, SkippedVideoClosesWithoutReward)
{
    // Stands for a viewer who leaves early. Neither "ended" nor "rewarded" may then appear, while
    // "closed" still does.
    presenter->watchToEnd = false;
    Net().Init("key", "rewardedvideo");
    Seconds(1.1f);
    Net().ShowRewardedVideo();
    Seconds(1.2f);
    EXPECT_EQ(events, (Events{"available", "unavailable", "opened", "started", "closed"}));
}

TEST_F(AdNetworkTest, RewardedShowFailuresCarryTheirCodes)
{
    // arrange brings the network into a state in which the next ShowRewardedVideo has to fail, and
    // code is the error that must be reported.
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        int code;
    };
    const Case cases[] = {
        {"not initialised", [] {}, AdErrorCode::NotInitialised},
        {"nothing loaded yet", [] { Net().Init("key", "rewardedvideo"); }, AdErrorCode::NoAdsToShow},
        {"placement capped",
         [this]
         {
             Net().Init("key", "rewardedvideo");
             Seconds(1.1f);
             // The failure is queued for the next show, so it is reported even though a video has
             // been loaded.
             Net().QueueShowFailure(AdFormat::RewardedVideo, AdErrorCode::PlacementCapped);
         },
         AdErrorCode::PlacementCapped},
        {"session cap",
         [this]
         {
             auto s = Net().settings();
             // One show uses up the cap. The 2.3 s after it cover the 1.0 s show and the 1.0 s
             // load of the next video, so the later refusal is due to the cap and not to a missing
             // ad.
             s.rewardedShowsPerSession = 1;
             Net().Configure(s);
             Net().Init("key", "rewardedvideo");
             Seconds(1.1f);
             Net().ShowRewardedVideo();
             Seconds(2.3f);
             // A failed ASSERT inside a lambda leaves just the lambda; the loop below still goes
             // on with the show.
             ASSERT_TRUE(Net().IsRewardedVideoAvailable());
         },
         AdErrorCode::UnitCapped},
        {"another ad open",
         [this]
         {
             Net().Init("key", "rewardedvideo");
             Seconds(1.1f);
             Net().ShowRewardedVideo();
             // One frame is enough to open the ad, and its 1.0 s length keeps it open for the
             // second show request.
             Step();
         },
         AdErrorCode::ShowInProgress},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case sets the fixture up anew, as a session cap, a queued failure or an open ad
        // would otherwise carry over into the next one.
        SetUp();
        c.arrange();
        // Drops the load and show callbacks caused by arrange, which SetUp does not clear, so that
        // just the failure is compared.
        events.clear();
        Net().ShowRewardedVideo();
        // Failures are delivered like other callbacks: on the next frame, not inside the call.
        EXPECT_TRUE(events.empty());
        Step();
        EXPECT_EQ(events, Events{"show failed " + std::to_string(c.code)});
        TearDown();
    }
}

TEST_F(AdNetworkTest, EmptyLoadsAreRetriedAndOfflineLoadsFail)
{
    // Queued before Init because Init starts the first rewarded load, which is the one meant to
    // come back empty.
    Net().QueueFill(AdFormat::RewardedVideo, AdFill{false, AdErrorCode::NoAdsToShow});
    Net().Init("key", "rewardedvideo");
    Seconds(1.1f);
    EXPECT_FALSE(Net().IsRewardedVideoAvailable());
    Seconds(3.0f); // retry wait + load time = 4 s in all
    EXPECT_FALSE(Net().IsRewardedVideoAvailable());
    // The empty answer comes at 1.0 s, the retry starts 3.0 s later and loads for 1.0 s, so a
    // video is ready at about 5.0 s. The check before stood at 4.1 s, this one stands at 5.1 s.
    Seconds(1.0f);
    EXPECT_TRUE(Net().IsRewardedVideoAvailable());

    auto s = Net().settings();
    s.connected = false;
    // Set before the interstitial is requested, so that this load runs offline and ends with its
    // own code instead of the one for an empty fill.
    Net().Configure(s);
    Net().Init("key", "interstitial");
    events.clear();
    Net().LoadInterstitial();
    Seconds(0.6f);
    EXPECT_EQ(events, Events{"i load failed 520"});
    EXPECT_FALSE(Net().IsInterstitialReady());
}

TEST_F(AdNetworkTest, InterstitialLoadsOnRequestAndIsUsedUpByAShow)
{
    // Requested before Init on purpose: the call is answered with a failure callback a frame
    // later, not silently ignored.
    Net().LoadInterstitial();
    Step();
    EXPECT_EQ(events, Events{"i load failed 508"});
    Net().Init("key", "interstitial");
    events.clear();
    Net().ShowInterstitial();
    Step();
    // The same 509 that an empty banner fill reports: initialised, but with nothing loaded to
    // show.
    EXPECT_EQ(events, Events{"i show failed 509"});

    events.clear();
    Net().LoadInterstitial();
    Net().LoadInterstitial(); // a second request while loading changes nothing
    Seconds(0.6f);
    // 0.6 s is past the 0.5 s load time, and a single "i ready" shows that the two requests led to
    // one load.
    EXPECT_EQ(events, Events{"i ready"});
    ASSERT_TRUE(Net().IsInterstitialReady());
    Net().ShowInterstitial();
    // As with rewarded video, the ad is spent at the call, before "i opened" arrives.
    EXPECT_FALSE(Net().IsInterstitialReady());
    Seconds(1.2f);
    EXPECT_EQ(events, (Events{"i ready", "i opened", "i closed"}));
    EXPECT_EQ(Net().InterstitialShows(), 1);
}

TEST_F(AdNetworkTest, BannerShowsAfterLoadingAndADestroyedOneNeverAppears)
{
    Net().Init("key", "banner");
    Net().LoadBanner(BannerSize::Adaptive, BannerPosition::Bottom);
    // Destroyed while the load is still under way. The 0.5 s that follow are twice the 0.25 s load
    // time, so a load left running would have shown up.
    Net().DestroyBanner();
    Seconds(0.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(presenter->bannerVisible);

    Net().LoadBanner(BannerSize::Adaptive, BannerPosition::Bottom);
    Seconds(0.5f);
    EXPECT_EQ(events, Events{"b loaded"});
    EXPECT_TRUE(presenter->bannerVisible);
    EXPECT_TRUE(Net().IsBannerShown());
    Net().DestroyBanner();
    // Hiding takes effect inside the call; no frame is stepped before this check.
    EXPECT_FALSE(presenter->bannerVisible);

    // The queued answer applies to the next banner load, which then reports its failure and leaves
    // the banner hidden.
    Net().QueueFill(AdFormat::Banner, AdFill{false, AdErrorCode::NoAdsToShow});
    Net().LoadBanner(BannerSize::Adaptive, BannerPosition::Bottom);
    Seconds(0.5f);
    EXPECT_EQ(events.back(), "b failed 509");
    EXPECT_FALSE(presenter->bannerVisible);
}

TEST_F(AdNetworkTest, ResetDropsPendingCallbacksAndListeners)
{
    Net().Init("key", "rewardedvideo");
    // Compared for a change after the reset; the number itself has no meaning to the test.
    auto before = AdNetwork::Generation();
    AdNetwork::Reset();
    EXPECT_NE(AdNetwork::Generation(), before);
    // The dropped load would have finished at 1.0 s, so waiting 1.5 s gives it time to show
    // itself.
    Seconds(1.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Net().IsInitialised(AdFormat::RewardedVideo));
    EXPECT_EQ(Net().rewardedVideoAvailabilityChanged.Count(), 0u);
}

} // namespace
