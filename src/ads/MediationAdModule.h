// MediationAdModule: the ad module over the advertisement network's agent (rewarded videos,
// interstitials, banners), with the time scale and the master volume held down while an
// advertisement covers the screen.
#pragma once

#include "ads/AdModuleBase.h"
#include "ads/IAdModule.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform
{
struct AdNetworkError;
struct AdPlacementInfo;
} // namespace platform

namespace game
{

class MediationAdModule : public AdModuleBase, public IAdModule
{
public:
    static constexpr float kSilentMasterDecibels = -80.0f;

    // Seconds before an interstitial whose load failed is asked for again.
    double interstitialRetrySeconds = 15.0;

    void Initilize() override;
    void ShowRewardedVideo(AdRewardedCallback onRewarded, AdFailCallback onFail) override;
    bool IsRewardedVideoReady() override;
    // The network loads rewarded videos by itself: throws.
    void PrepareRewardedVideo(AdLoadedCallback onVideoLoaded) override;
    void ShowIntersitialVideo(AdAction onFail, AdAction onClosed) override;
    bool IsIntersitialReady() override;
    // Asks the network for an interstitial; `onVideoLoaded` is never called (the manager hears
    // of the load through its interstitial-loaded signal).
    void PrepareIntersitialVideo(AdLoadedCallback onVideoLoaded) override;
    void ShowBanner(AdFailCallback onFail) override;
    // Banners load when shown: throws.
    void PrepareBanner(AdLoadedCallback onVideoLoaded) override;
    void CloseBanner() override;
    bool IsEnabled() override { return Enabled; }

    // On the main thread: calls onVideoLoaded(true, None) when a rewarded video is available.
    void PrepareVideo(AdLoadedCallback onVideoLoaded);

    bool IsInitialised() const { return initialised; }
    // Whether an advertisement of this module covers the screen (time stopped, sound off).
    bool IsAdOpen() const { return adOpen; }

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void Subscribe();
    void Unsubscribe();
    void FullScreenOpened();
    void FullScreenClosed();

    void OnRewardedVideoRewarded(const platform::AdPlacementInfo& placement);
    void OnRewardedVideoShowFailed(const platform::AdNetworkError& error);
    void OnRewardedVideoOpened();
    void OnRewardedVideoClosed();
    void OnRewardedVideoAvailabilityChanged(bool available);
    void OnInterstitialClosed();
    void OnInterstitialLoadFailed(const platform::AdNetworkError& error);

    bool initialised = false;
    std::vector<std::function<void()>> unsubscribers;
    uint64_t subscribedGeneration = 0;
    uint64_t retryTimer = 0;
    // Saved when an advertisement opens, put back when it closes.
    bool adOpen = false;
    float timeScaleBefore = 1.0f;
    float masterBefore = 0.0f;
    // The latest rewarded show has neither paid out nor failed yet.
    bool rewardPending = false;
    // Rewarded shows asked of the network that have neither opened nor failed yet: a failure
    // that belongs to an earlier request must not reach the latest caller.
    int unansweredShows = 0;
};

} // namespace game
