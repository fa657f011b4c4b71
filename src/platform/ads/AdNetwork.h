// AdNetwork: the local advertisement network that stands in for an ad-mediation SDK (three ad units,
// fill that comes and goes on real-time timers, error codes, callbacks on the main thread) and the
// presenter interface that puts its advertisements on the screen.
#pragma once

#include "platform/Signal.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{

// Error codes the network reports with a failed load or show.
namespace AdErrorCode
{
constexpr int NotInitialised = 508;
constexpr int NoAdsToShow = 509;  // no fill for the unit
constexpr int NoConnection = 520; // the device is offline
constexpr int PlacementCapped = 524;
constexpr int UnitCapped = 526;     // the unit's shows per session are used up
constexpr int ShowInProgress = 530; // another full-screen advertisement is open
} // namespace AdErrorCode

enum class AdFormat
{
    RewardedVideo,
    Interstitial,
    Banner,
};

// The ad-unit name of a format: "rewardedvideo", "interstitial", "banner".
std::string_view AdUnitName(AdFormat format);
std::optional<AdFormat> AdFormatFromUnitName(std::string_view unit);

enum class BannerSize
{
    Adaptive, // the screen's width, height chosen by the network
    Standard, // 320 × 50
};

enum class BannerPosition
{
    Bottom,
    Top,
};

struct AdNetworkError
{
    int code = 0;
    std::string description;
};

// The placement a rewarded video was shown for and what it pays.
struct AdPlacementInfo
{
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

// The outcome of one load request: an advertisement after `loadSeconds` of real time, or an error.
struct AdFill
{
    bool filled = true;
    int errorCode = 0;       // when not filled
    double loadSeconds = -1; // negative: the unit's load time from the settings
};

struct AdNetworkSettings
{
    double rewardedLoadSeconds = 2.0;     // until a rewarded video is available after start-up or a show
    double interstitialLoadSeconds = 1.5; // from a load request to ready
    double bannerLoadSeconds = 0.5;
    double rewardedRetrySeconds = 10.0; // the next rewarded load after one that came back empty
    int rewardedShowsPerSession = 0;    // 0: no cap; afterwards shows fail with UnitCapped
    bool connected = true;              // offline: every load fails with NoConnection
    std::string placementName = "DefaultRewardedVideo";
    std::string rewardName = "Reward";
    int rewardAmount = 1;
};

// Draws the network's advertisements. Full-screen advertisements run in real time (the game's time
// scale is 0 while one is open).
class IAdPresenter
{
public:
    virtual ~IAdPresenter() = default;
    // Shows a full-screen advertisement; calls `closed` exactly once, with whether it was watched
    // to the end, when the player closes it.
    virtual void ShowFullScreen(AdFormat format, std::function<void(bool watchedToEnd)> closed) = 0;
    virtual void ShowBanner(BannerSize size, BannerPosition position) = 0;
    virtual void HideBanner() = 0;
};

// A presenter that draws nothing: each full-screen advertisement closes by itself after `seconds`
// of real time, watched to the end or skipped as configured.
class HeadlessAdPresenter : public IAdPresenter
{
public:
    explicit HeadlessAdPresenter(double seconds = 0.5, bool watchToEnd = true);
    ~HeadlessAdPresenter() override;

    void ShowFullScreen(AdFormat format, std::function<void(bool watchedToEnd)> closed) override;
    void ShowBanner(BannerSize size, BannerPosition position) override;
    void HideBanner() override;

    // Closes the open advertisement now, as the player would.
    void CloseNow(bool watchedToEnd);
    bool IsOpen() const { return openFormat.has_value(); }

    double seconds;
    bool watchToEnd;
    int fullScreenShown = 0;
    bool bannerVisible = false;
    std::optional<AdFormat> openFormat;

private:
    std::function<void(bool)> onClosed;
    uint64_t timer = 0;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

class AdNetwork
{
public:
    // The network's single agent.
    static AdNetwork& Agent();
    // A fresh network: nothing initialised, no advertisements, default settings, a headless
    // presenter, no listeners; pending callbacks are dropped.
    static void Reset();
    // Changes with every Reset (listeners of an earlier agent must not be removed from this one).
    static uint64_t Generation();

    // Stand-in configuration.
    void Configure(const AdNetworkSettings& value) { config = value; }
    const AdNetworkSettings& settings() const { return config; }
    // The next load requests of a unit get these outcomes, in order, before the default one.
    void QueueFill(AdFormat format, AdFill fill);
    // The next show of a full-screen unit fails with this code.
    void QueueShowFailure(AdFormat format, int errorCode);
    void SetPresenter(std::shared_ptr<IAdPresenter> value);
    IAdPresenter* presenter() const { return presenterPtr.get(); }

    // The SDK's calls.
    // Starts an ad unit with the app key; false (and an error line) for an empty key or an unknown unit.
    bool Init(std::string_view appKey, std::string_view adUnit);
    bool IsInitialised(AdFormat format) const;
    // Writes the state of the integration to the log.
    void ValidateIntegration() const;
    // The advertising id of the device (zeros: tracking is limited on a desktop).
    std::string AdvertiserId() const;
    void SetNetworkStateTracking(bool value) { tracking = value; }
    bool IsNetworkStateTracking() const { return tracking; }
    void OnApplicationPause(bool value) { paused = value; }
    bool IsPaused() const { return paused; }

    bool IsRewardedVideoAvailable() const { return rewardedAvailable; }
    void ShowRewardedVideo(std::string_view placement = {});
    void LoadInterstitial();
    bool IsInterstitialReady() const { return interstitialLoaded; }
    void ShowInterstitial();
    void LoadBanner(BannerSize size, BannerPosition position);
    void DestroyBanner();
    bool IsBannerShown() const { return bannerShown; }
    // Whether a full-screen advertisement is open.
    bool IsShowing() const { return showing.has_value(); }
    int RewardedShows() const { return rewardedShows; }
    int InterstitialShows() const { return interstitialShows; }

    // Callbacks, raised on the main thread in the timer stage of a later frame than the call that
    // caused them. A closed full-screen ad raises its ended and rewarded callbacks before closed.
    Signal<bool> rewardedVideoAvailabilityChanged;
    Signal<> rewardedVideoOpened;
    Signal<> rewardedVideoStarted;
    Signal<> rewardedVideoEnded;
    Signal<const AdPlacementInfo&> rewardedVideoRewarded;
    Signal<> rewardedVideoClosed;
    Signal<const AdNetworkError&> rewardedVideoShowFailed;
    Signal<> interstitialReady;
    Signal<const AdNetworkError&> interstitialLoadFailed;
    Signal<> interstitialOpened;
    Signal<> interstitialClosed;
    Signal<const AdNetworkError&> interstitialShowFailed;
    Signal<> bannerLoaded;
    Signal<const AdNetworkError&> bannerLoadFailed;

    AdNetwork();
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

private:
    // Runs the action in the timer stage after `seconds` of real time (0: the next frame's).
    void Post(double seconds, std::function<void()> action);
    AdFill NextFill(AdFormat format);
    std::optional<int> NextShowFailure(AdFormat format);
    void FailLater(Signal<const AdNetworkError&>& signal, int code);
    void LoadRewarded(double delaySeconds);
    void SetRewardedAvailable(bool value);
    void OpenFullScreen(AdFormat format);
    void CloseFullScreen(AdFormat format, bool watchedToEnd);

    AdNetworkSettings config;
    std::shared_ptr<IAdPresenter> presenterPtr;
    std::deque<AdFill> fills[3];
    std::deque<int> showFailures[3];
    std::string appKey;
    bool initialised[3] = {false, false, false};
    bool tracking = false;
    bool paused = false;
    bool rewardedAvailable = false;
    bool rewardedLoading = false;
    bool interstitialLoaded = false;
    bool interstitialLoading = false;
    bool bannerShown = false;
    uint64_t bannerRequest = 0; // the latest banner load; an older one that completes is dropped
    std::optional<AdFormat> showing;
    int rewardedShows = 0;
    int interstitialShows = 0;
    std::vector<uint64_t> timers;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

} // namespace platform
