// The ad manager over the mediation module and the local network: the order of signals and
// callbacks, error codes, and the stopped time and silence around an open advertisement.
#include "ads/AdFixture.h"
#include "platform/Time.h"
#include "platform/audio/AudioMixer.h"

#include <string>
#include <vector>

namespace
{
using namespace game;
namespace AdErrorCode = platform::AdErrorCode;
using platform::AdFormat;
using platform::LogLevel;
using Journal = std::vector<std::string>;

// The three formats get different, short load times, and the waits in the tests below are worked
// out from them: 1.0 s rewarded, 0.5 s interstitial, 0.25 s banner.
class MediationAdModuleTest : public testing_support::AdFixture
{
protected:
    void SetUp() override
    {
        // The base set-up resets the network, so the settings go in after it, and before a test
        // builds the manager whose module starts loading.
        AdFixture::SetUp();
        platform::AdNetworkSettings s;
        s.rewardedLoadSeconds = 1.0;
        s.interstitialLoadSeconds = 0.5;
        s.bannerLoadSeconds = 0.25;
        Network().Configure(s);
    }

    // The manager with a rewarded video and an interstitial ready.
    AdManager* ReadyManager()
    {
        auto* manager = BuildManager();
        // Passes the longer of the two loads, 1.0 s, with a margin of 0.1 s for whole frames.
        StepSeconds(1.1f);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(manager->IsRewardedReady());
        EXPECT_TRUE(manager->IsIntersitialReady());
        return manager;
    }
};

// Four modules differ in one respect each: working, disabled, without data, and on an inactive
// object.
TEST_F(MediationAdModuleTest, StartInitialisesTheEnabledModulesInHierarchyOrder)
{
    LoadScene("AdScene");
    auto* object = platform::SceneManager::CreateObject("AdManager");
    auto* manager = object->AddComponent<AdManager>();
    auto data = std::make_shared<AdModuleData>();
    auto* first = object->AddChild("First")->AddComponent<MediationAdModule>();
    first->AdModuleData = data;
    auto* off = object->AddChild("Off")->AddComponent<MediationAdModule>();
    off->AdModuleData = data;
    off->Enabled = false;
    auto* broken = object->AddChild("Broken")->AddComponent<MediationAdModule>(); // no data: fails
    auto* hidden = object->AddChild("Hidden");
    hidden->AddComponent<MediationAdModule>()->AdModuleData = data;
    hidden->SetActive(false);
    Step();

    // The search finds a disabled component but skips one on an inactive object, so Off is listed
    // here and Hidden is not.
    EXPECT_EQ(manager->AdModules, (std::vector<IAdModule*>{first, off, broken}));
    // To become active a module must be enabled and also initialise without an error. Broken
    // passes the first condition and fails the second.
    EXPECT_EQ(manager->ActiveModules, (std::vector<IAdModule*>{first}));
    EXPECT_TRUE(
        log->Contains(LogLevel::Error, "InitilizeModules error: MediationAdModule has no AdModuleData"));
    EXPECT_FALSE(log->Contains(LogLevel::Info, "Admodule initilized: Off"));
    EXPECT_TRUE(Network().IsInitialised(AdFormat::RewardedVideo));
    EXPECT_TRUE(Network().IsInitialised(AdFormat::Banner));
    EXPECT_TRUE(Network().IsNetworkStateTracking());
    // The manager's object survives a scene change.
    LoadScene("Other");
    EXPECT_EQ(AdManager::Instance(), manager);
}

// A module whose initialisation fails is dropped from ActiveModules, which leaves the manager with
// no module at index 0. Requests then end in a log line, and callers get neither callback, so they
// can't rely on one to release their own state.
TEST_F(MediationAdModuleTest, AModuleTheNetworkRefusesIsNotUsed)
{
    auto* manager = BuildManager(true, "");
    EXPECT_TRUE(manager->ActiveModules.empty());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "InitilizeModules error: the ad network did not start"));
    EXPECT_FALSE(manager->IsRewardedReady());
    manager->ShowRewardedVideo(Mark("rewarded"), Mark("fail"));
    StepSeconds(1.0f);
    EXPECT_TRUE(journal.empty()) << "a request that cannot be served calls nothing";
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Error showRewardVideo: no ad module at index 0 of 0"));
}

// The reward travels in stages: the network event, then the manager's signal, then the caller's
// callback, the last two after the frame of the event.
TEST_F(MediationAdModuleTest, RewardArrivesThenTheManagersSignalThenTheCallerOnLaterFrames)
{
    auto* manager = ReadyManager();
    manager->OnVideoRewarded.Add(
        [this](const RewardVideoReward& r) {
            // The cast to int makes the text end in "1" without decimals, which gives
            // "OnVideoRewarded Reward 1".
            journal.push_back("OnVideoRewarded " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        });
    manager->OnVideoRewardFail.Add([this](AdFailedReasons) { journal.push_back("OnVideoRewardFail"); });
    int64_t rewardFrame = -1;
    // Listens at the network itself to learn the frame in which the reward arrives, before the
    // manager passes it on.
    Network().rewardedVideoRewarded.Add(
        [&](const platform::AdPlacementInfo&)
        {
            rewardFrame = platform::Time::frameCount();
            journal.push_back("network reward");
        });
    manager->ShowRewardedVideo(
        [this]
        {
            journal.push_back("OnRewarded");
            // Checked inside the callback, so the log line has to be written before the caller is
            // told.
            EXPECT_TRUE(log->Contains(LogLevel::Info, "Video rewarded"));
        },
        Mark("OnFail"));
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Active module: 0"));
    EXPECT_TRUE(log->Contains(LogLevel::Info, "ActiveModules Length: 1"));
    ASSERT_TRUE(StepUntil([&] { return rewardFrame >= 0; }));
    // StepUntil stops at the frame of the network event, so this shows that nothing was forwarded
    // within that frame.
    EXPECT_EQ(journal, Journal{"network reward"});
    EXPECT_FALSE(log->Contains(LogLevel::Info, "Video rewarded"));
    Step(3);
    EXPECT_EQ(journal, (Journal{"network reward", "OnVideoRewarded Reward 1", "OnRewarded"}));
}

// Runs the same checks for both formats in turn, so the second round also shows that the state was
// properly restored after the first.
TEST_F(MediationAdModuleTest, AnOpenAdvertisementStopsTimeAndSilencesTheGameUntilItCloses)
{
    auto& mixer = platform::AudioMixer::Main();
    // Set away from the 0 dB at which the mixer otherwise stands, so that a reset to that level
    // would not pass for a restored volume.
    mixer.SetDecibels(platform::MixerGroup::Master, -6.0f);
    platform::Time::SetTimeScale(1.0f);
    auto* manager = ReadyManager();

    struct Case
    {
        const char* name;
        bool rewarded;
    };
    for (Case c : {Case{"rewarded", true}, Case{"intersitial", false}})
    {
        SCOPED_TRACE(c.name);
        // Null callbacks are allowed; the advertisement opens and closes without a caller to tell.
        if (c.rewarded)
            manager->ShowRewardedVideo(nullptr, nullptr);
        else
            manager->ShowIntersitialVideo(nullptr, nullptr);
        ASSERT_TRUE(StepUntil([&] { return module->IsAdOpen(); }, 5));
        EXPECT_EQ(platform::Time::timeScale(), 0.0f);
        EXPECT_EQ(mixer.Decibels(platform::MixerGroup::Master), -80.0f);
        // Both clocks are read while the advertisement is open. Frames go on in real time with a
        // time scale of 0, which is what lets the wait below come to an end.
        double gameTime = platform::Time::time();
        double realTime = platform::Time::realtimeSinceStartup();
        ASSERT_TRUE(StepUntil([&] { return !module->IsAdOpen(); }, 100));
        // The presenter keeps an advertisement open for 1.0 s; 0.99 leaves room for rounding in
        // the sum of frames.
        EXPECT_GT(platform::Time::realtimeSinceStartup() - realTime, 0.99);
        EXPECT_EQ(platform::Time::timeScale(), 1.0f);
        // The volume the player had comes back (not a fixed level).
        EXPECT_EQ(mixer.Decibels(platform::MixerGroup::Master), -6.0f);
        EXPECT_EQ(platform::Time::time(), gameTime) << "game time stood still";
        StepSeconds(1.1f); // the next ads load
    }
}

// The network's codes fold into two reasons: three kinds of missing or capped ads become
// NoAdsToShow, and two kinds of missing service become ConnectionProblem.
TEST_F(MediationAdModuleTest, ShowErrorCodesMapToReasonsAndTheCallerMayTryAgain)
{
    struct Case
    {
        int code;
        AdVideoLoadingFailedReasons reason;
    };
    const Case cases[] = {
        {AdErrorCode::NoAdsToShow, AdVideoLoadingFailedReasons::NoAdsToShow},
        {AdErrorCode::PlacementCapped, AdVideoLoadingFailedReasons::NoAdsToShow},
        {AdErrorCode::UnitCapped, AdVideoLoadingFailedReasons::NoAdsToShow},
        {AdErrorCode::NoConnection, AdVideoLoadingFailedReasons::ConnectionProblem},
        {AdErrorCode::NotInitialised, AdVideoLoadingFailedReasons::ConnectionProblem},
    };
    auto* manager = ReadyManager();
    std::vector<std::pair<bool, AdVideoLoadingFailedReasons>> prepared;
    // The detailed reason is visible on the module's signal; the manager's failure signal reports
    // VideoCouldntStart for all five codes.
    module->OnRewardedPrepare.Add([&](bool result, AdVideoLoadingFailedReasons reason)
                                  { prepared.emplace_back(result, reason); });
    std::vector<AdFailedReasons> failReasons;
    manager->OnVideoRewardFail.Add([&](AdFailedReasons r) { failReasons.push_back(r); });
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        prepared.clear();
        failReasons.clear();
        journal.clear();
        // The failure is used up by the next show, so each round queues its own.
        Network().QueueShowFailure(AdFormat::RewardedVideo, c.code);
        manager->ShowRewardedVideo(Mark("OnRewarded"), Mark("OnFail"));
        Step(4);
        ASSERT_EQ(prepared.size(), 1u);
        EXPECT_FALSE(prepared[0].first);
        EXPECT_EQ(prepared[0].second, c.reason);
        // The caller hears of it (so that a press guard is released), and only once.
        EXPECT_EQ(journal, Journal{"OnFail"});
        EXPECT_EQ(failReasons, std::vector<AdFailedReasons>{AdFailedReasons::VideoCouldntStart});
        // No handler of the finished request may stay attached to the module, or a later failure
        // would reach this caller again.
        EXPECT_EQ(module->OnRewardFail.Count(), 0u);
    }
    // The failures left the video in place; the next request reaches the network and pays.
    journal.clear();
    manager->ShowRewardedVideo(Mark("OnRewarded"), Mark("OnFail"));
    // Covers the 1.0 s video and the few frames in which the reward is passed on.
    StepSeconds(1.3f);
    EXPECT_EQ(journal, Journal{"OnRewarded"});
    // The five refused requests do not count as shows; this one does.
    EXPECT_EQ(Network().RewardedShows(), 1);
    EXPECT_EQ(manager->activeModule, 0) << "no module listens to the preparation results";
}

TEST_F(MediationAdModuleTest, ClosingAVideoBeforeItPaysFailsOnce)
{
    auto* manager = ReadyManager();
    // The presenter now closes the video before the reward is due, so the failure reason is
    // UserClosed and not VideoCouldntStart.
    presenter->watchToEnd = false;
    std::vector<AdFailedReasons> failReasons;
    manager->OnVideoRewardFail.Add([&](AdFailedReasons r) { failReasons.push_back(r); });
    manager->ShowRewardedVideo(Mark("OnRewarded"), Mark("OnFail"));
    StepSeconds(1.5f);
    EXPECT_EQ(journal, Journal{"OnFail"});
    EXPECT_EQ(failReasons, std::vector<AdFailedReasons>{AdFailedReasons::UserClosed});
}

TEST_F(MediationAdModuleTest, EachShowReplacesTheEarlierCallbacks)
{
    auto* manager = ReadyManager();
    // A request that the network turns down, then one that is served: only the latest caller hears.
    Network().QueueShowFailure(AdFormat::RewardedVideo, AdErrorCode::NoAdsToShow);
    manager->ShowRewardedVideo(Mark("first rewarded"), Mark("first fail"));
    // Made in the same frame as the refused request. The first failure has not been delivered yet,
    // and its callbacks are replaced before it can be, so "first fail" is never recorded.
    manager->ShowRewardedVideo(Mark("second rewarded"), Mark("second fail"));
    StepSeconds(1.5f);
    EXPECT_EQ(journal, Journal{"second rewarded"});
}

// The manager asks the module to prepare, and the module declines with an error. The caller gets
// neither callback.
TEST_F(MediationAdModuleTest, AVideoThatIsNotReadyIsNotPreparedByTheModule)
{
    auto* manager = BuildManager();
    ASSERT_FALSE(manager->IsRewardedReady());
    manager->ShowRewardedVideo(Mark("OnRewarded"), Mark("OnFail"));
    // Long enough for the 1.0 s load to finish. The zero shows below prove that the request is not
    // kept and served once the video is there.
    StepSeconds(2.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Video preparing"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Error showRewardVideo: MediationAdModule does not prepare"));
    EXPECT_EQ(Network().RewardedShows(), 0);
}

TEST_F(MediationAdModuleTest, AvailabilityReachesTheManagersSignal)
{
    auto* manager = BuildManager();
    std::vector<bool> seen;
    manager->OnRewardedVideoAvailabilityChanged.Add([&](bool v) { seen.push_back(v); });
    int loaded = 0;
    manager->OnIntersitialVideoLoaded.Add([&] { ++loaded; });
    StepSeconds(1.1f);
    // One entry although many frames went by: the signal is raised on a change, not in each
    // update.
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Rewarded video availability: True"));
    manager->ShowRewardedVideo(nullptr, nullptr);
    // Showing uses up the loaded video, so availability drops within these frames.
    Step(3);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    StepSeconds(2.5f); // closes after 1 s, next one loads in 1 s
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

// For interstitials the caller's callback comes before the manager's signal, on closing and on
// failure alike. Rewarded videos do it the other way round.
TEST_F(MediationAdModuleTest, IntersitialClosedRunsTheCallerThenTheSignalAndLoadsTheNext)
{
    auto* manager = ReadyManager();
    manager->OnIntersitialVideoClosed.Add(Mark("OnIntersitialVideoClosed"));
    manager->OnIntersitialVideoFailed.Add(Mark("OnIntersitialVideoFailed"));
    // Attached after the first interstitial is ready, so it counts just the load that follows the
    // show.
    int loaded = 0;
    manager->OnIntersitialVideoLoaded.Add([&] { ++loaded; });
    manager->ShowIntersitialVideo(Mark("OnFail"),
                                  [this]
                                  {
                                      journal.push_back("OnClosed");
                                      EXPECT_EQ(platform::Time::timeScale(), 1.0f)
                                          << "time runs again before the caller's callback";
                                  });
    // The advertisement closes after about 1.0 s, which leaves roughly 0.2 s of the next 0.5 s
    // load done. That is why it is not ready yet, and why 0.6 s more is enough.
    StepSeconds(1.2f);
    EXPECT_EQ(journal, (Journal{"OnClosed", "OnIntersitialVideoClosed"}));
    EXPECT_FALSE(manager->IsIntersitialReady());
    StepSeconds(0.6f);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(manager->IsIntersitialReady());

    journal.clear();
    Network().QueueShowFailure(AdFormat::Interstitial, AdErrorCode::NoConnection);
    manager->ShowIntersitialVideo(Mark("OnFail"), Mark("OnClosed"));
    Step(3);
    EXPECT_EQ(journal, (Journal{"OnFail", "OnIntersitialVideoFailed"}));
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Video failed to intersitial"));
}

TEST_F(MediationAdModuleTest, AnIntersitialThatIsNotReadyIsLoadedAndTheRequestEnds)
{
    // Queued before the manager is built, because the module asks for its first interstitial as it
    // starts.
    Network().QueueFill(AdFormat::Interstitial, platform::AdFill{false, AdErrorCode::NoAdsToShow});
    auto* manager = BuildManager();
    // The automatic retry is due at about 0.5 + 2.0 = 2.5 s. The request at 0.6 s has its
    // interstitial by about 1.1 s, so the check at 1.2 s can't be met by the retry.
    module->interstitialRetrySeconds = 2.0;
    StepSeconds(0.6f); // the first load comes back empty
    ASSERT_FALSE(manager->IsIntersitialReady());
    manager->ShowIntersitialVideo(Mark("OnFail"), Mark("OnClosed"));
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Video preparing"));
    StepSeconds(0.6f);
    EXPECT_TRUE(manager->IsIntersitialReady());
    StepSeconds(2.0f);
    // The request ended when the load began: the interstitial that arrives later is neither shown
    // nor reported to the caller.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Network().InterstitialShows(), 0);
}

TEST_F(MediationAdModuleTest, AFailedIntersitialLoadIsAskedForAgain)
{
    Network().QueueFill(AdFormat::Interstitial, platform::AdFill{false, AdErrorCode::NoAdsToShow});
    auto* manager = BuildManager();
    module->interstitialRetrySeconds = 2.0;
    // The first load fails at 0.5 s, the retry starts at about 2.5 s and finishes at about 3.0 s.
    // The second wait ends at 3.2 s, just past it.
    StepSeconds(0.6f);
    EXPECT_FALSE(manager->IsIntersitialReady());
    StepSeconds(2.6f);
    EXPECT_TRUE(manager->IsIntersitialReady());
}

TEST_F(MediationAdModuleTest, BannerShowsAtTheBottomAndAFailedLoadCallsTheCallerLater)
{
    auto* manager = BuildManager();
    manager->ShowBanner(Mark("OnFail"));
    StepSeconds(0.3f);
    EXPECT_TRUE(presenter->bannerVisible);
    // Takes effect within the call; no frame is stepped before the check.
    manager->CloseBanner();
    EXPECT_FALSE(presenter->bannerVisible);

    Network().QueueFill(AdFormat::Banner, platform::AdFill{false, AdErrorCode::NoAdsToShow});
    manager->ShowBanner(Mark("OnFail"));
    int64_t failedFrame = -1;
    // Records the frame of the network's failure, so the wait stops right there, before the caller
    // is told.
    Network().bannerLoadFailed.Add([&](const platform::AdNetworkError&)
                                   { failedFrame = platform::Time::frameCount(); });
    ASSERT_TRUE(StepUntil([&] { return failedFrame >= 0; }));
    EXPECT_TRUE(journal.empty()) << "the caller hears on the main thread's next update";
    Step();
    EXPECT_EQ(journal, Journal{"OnFail"});
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Banner failed to reward"));
}

// Disabling the module while a video is open restores time and volume at once, without waiting for
// the video to close, and detaches it from the network's events.
TEST_F(MediationAdModuleTest, ADisabledModuleStopsListeningAndGivesTimeAndSoundBack)
{
    auto* manager = ReadyManager();
    manager->ShowRewardedVideo(Mark("OnRewarded"), Mark("OnFail"));
    Step(2);
    ASSERT_EQ(platform::Time::timeScale(), 0.0f);
    module->SetEnabled(false);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(platform::AudioMixer::Main().Decibels(platform::MixerGroup::Master), 0.0f);
    EXPECT_EQ(Network().rewardedVideoRewarded.Count(), 0u);
    // The video would have paid after 1.0 s. With the module detached, neither callback runs.
    StepSeconds(1.5f);
    EXPECT_TRUE(journal.empty());
    module->SetEnabled(true);
    // Exactly one listener: switching on again must not attach a second, which would handle each
    // reward twice.
    EXPECT_EQ(Network().rewardedVideoRewarded.Count(), 1u);
}

TEST_F(MediationAdModuleTest, PauseReachesTheNetwork)
{
    // The returned manager isn't needed; its started module passes the pause on.
    BuildManager();
    platform::Engine::ApplicationPause(true);
    EXPECT_TRUE(Network().IsPaused());
    platform::Engine::ApplicationPause(false);
    EXPECT_FALSE(Network().IsPaused());
}

} // namespace
