/*
 * Simulates an ad network in-process: queued fills and show failures, or else the config, decide
 * how each load and show ends. A unit has to pass Init before it loads or shows. Load and show
 * calls then settle their outcome at once but report it through signals raised from later
 * Dispatcher timers, so callers are not re-entered. Full-screen ads run through the presenter, and
 * the single showing field keeps rewarded and interstitial ads from overlapping. Callbacks that
 * may outlive the agent hold a weak life token and do nothing once it has expired.
 */
#include "platform/ads/AdNetwork.h"

#include "platform/Dispatcher.h"
#include "platform/Log.h"

#include <algorithm>

namespace platform
{
namespace
{
int Index(AdFormat format)
{
    return static_cast<int>(format);
}

// Codes without a text of their own, such as one passed to QueueFill, read as a plain load
// failure.
std::string Describe(int code)
{
    switch (code)
    {
    case AdErrorCode::NotInitialised:
        return "the ad unit is not initialised";
    case AdErrorCode::NoAdsToShow:
        return "no ads to show";
    case AdErrorCode::NoConnection:
        return "no internet connection";
    case AdErrorCode::PlacementCapped:
        return "the placement is capped";
    case AdErrorCode::UnitCapped:
        return "the ad unit reached its cap for this session";
    case AdErrorCode::ShowInProgress:
        return "another advertisement is showing";
    default:
        return "load failed";
    }
}

std::unique_ptr<AdNetwork>& Holder()
{
    static std::unique_ptr<AdNetwork> agent;
    return agent;
}

// Lives outside the agent so that the count survives the agent's destruction.
uint64_t& GenerationCounter()
{
    static uint64_t generation = 1;
    return generation;
}
} // namespace

std::string_view AdUnitName(AdFormat format)
{
    switch (format)
    {
    case AdFormat::RewardedVideo:
        return "rewardedvideo";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Banner:
        return "banner";
    }
    return {};
}

// The match is exact and case-sensitive, and it reuses AdUnitName so that the two directions
// cannot drift apart.
std::optional<AdFormat> AdFormatFromUnitName(std::string_view unit)
{
    for (AdFormat f : {AdFormat::RewardedVideo, AdFormat::Interstitial, AdFormat::Banner})
        if (AdUnitName(f) == unit)
            return f;
    return std::nullopt;
}

// --- HeadlessAdPresenter ---

HeadlessAdPresenter::HeadlessAdPresenter(double closeAfterSeconds, bool watchedToEnd)
    : seconds(closeAfterSeconds), watchToEnd(watchedToEnd)
{
}

// A pending close timer outlives the presenter harmlessly: it checks the life token.
HeadlessAdPresenter::~HeadlessAdPresenter() = default;

// Opens a pretend ad that closes itself by timer; 1.5 seconds becomes a 1500 ms timer, and a
// negative duration counts as 0. An ad still open is first closed as not watched, so its callback
// is not lost.
void HeadlessAdPresenter::ShowFullScreen(AdFormat format, std::function<void(bool)> closed)
{
    if (openFormat)
        CloseNow(false);
    openFormat = format;
    onClosed = std::move(closed);
    ++fullScreenShown;
    std::weak_ptr<int> alive = life;
    timer = Dispatcher::AddTimer(std::max(0.0, seconds) * 1000.0,
                                 [this, alive]
                                 {
                                     if (alive.expired())
                                         return;
                                     // This timer is already firing, so the id is cleared to keep
                                     // CloseNow from cancelling it.
                                     timer = 0;
                                     CloseNow(watchToEnd);
                                 });
}

// Ends the open ad early or from its timer; without an open ad it does nothing, so the callback
// runs once per ad.
void HeadlessAdPresenter::CloseNow(bool watchedToEnd)
{
    if (!openFormat)
        return;
    if (timer)
        Dispatcher::CancelTimer(timer);
    timer = 0;
    // The callback is moved out and the state cleared before the call, so the callback may open
    // another ad without having it wiped afterwards.
    auto closed = std::move(onClosed);
    onClosed = nullptr;
    openFormat.reset();
    if (closed)
        closed(watchedToEnd);
}

void HeadlessAdPresenter::ShowBanner(BannerSize, BannerPosition)
{
    bannerVisible = true;
}
void HeadlessAdPresenter::HideBanner()
{
    bannerVisible = false;
}

// --- AdNetwork ---

AdNetwork::AdNetwork() : presenterPtr(std::make_shared<HeadlessAdPresenter>()) {}

// Pending timers check the life token, so the agent can go at any time (also at exit).
AdNetwork::~AdNetwork() = default;

// Creates the agent on first use and again after Reset, so a reference kept across Reset dangles.
AdNetwork& AdNetwork::Agent()
{
    auto& agent = Holder();
    if (!agent)
        agent = std::make_unique<AdNetwork>();
    return *agent;
}

// Cancels the agent's outstanding timers before destroying it. The generation goes up even when no
// agent existed, which lets holders of old subscriptions see that they must subscribe again.
void AdNetwork::Reset()
{
    if (auto& agent = Holder())
        for (uint64_t id : agent->timers)
            Dispatcher::CancelTimer(id);
    Holder().reset();
    ++GenerationCounter();
}

uint64_t AdNetwork::Generation()
{
    return GenerationCounter();
}

// Fills are used in the order queued, one for each load of that format.
void AdNetwork::QueueFill(AdFormat format, AdFill fill)
{
    fills[Index(format)].push_back(fill);
}

void AdNetwork::QueueShowFailure(AdFormat format, int errorCode)
{
    showFailures[Index(format)].push_back(errorCode);
}

// A null presenter brings back a default headless one, so presenterPtr can be used without a
// check.
void AdNetwork::SetPresenter(std::shared_ptr<IAdPresenter> value)
{
    presenterPtr = value ? std::move(value) : std::make_shared<HeadlessAdPresenter>();
}

// Starts one ad unit. An unknown unit or an empty key fails, even if the unit is already running;
// repeating a valid Init returns true and keeps the earlier key.
bool AdNetwork::Init(std::string_view key, std::string_view adUnit)
{
    auto format = AdFormatFromUnitName(adUnit);
    if (!format)
    {
        Log::Error("AdNetwork: unknown ad unit \"{}\"", adUnit);
        return false;
    }
    if (key.empty())
    {
        Log::Error("AdNetwork: ad unit \"{}\" needs an app key", adUnit);
        return false;
    }
    if (initialised[Index(*format)])
        return true;
    appKey = key;
    initialised[Index(*format)] = true;
    Log::Info("AdNetwork: ad unit \"{}\" started with app key {}", adUnit, key);
    // Only rewarded video loads by itself; interstitials and banners wait for an explicit load
    // call.
    if (*format == AdFormat::RewardedVideo)
        LoadRewarded(0.0);
    return true;
}

bool AdNetwork::IsInitialised(AdFormat format) const
{
    return initialised[Index(format)];
}

void AdNetwork::ValidateIntegration() const
{
    // The literal indexes follow the order of Index(): rewarded video, interstitial, banner.
    Log::Info("AdNetwork integration: app key {}, rewardedvideo {}, interstitial {}, banner {}",
              appKey.empty() ? "(none)" : appKey, initialised[0] ? "ready" : "off",
              initialised[1] ? "ready" : "off", initialised[2] ? "ready" : "off");
}

std::string AdNetwork::AdvertiserId() const
{
    return "00000000-0000-0000-0000-000000000000";
}

// Runs the action on a later timer, as long as this agent still exists. Negative delays count as
// 0.
void AdNetwork::Post(double seconds, std::function<void()> action)
{
    std::weak_ptr<int> alive = life;
    // The callback needs its own timer id, which is known only after AddTimer returns, so both
    // sides share it through this pointer.
    auto id = std::make_shared<uint64_t>(0);
    *id = Dispatcher::AddTimer(std::max(0.0, seconds) * 1000.0,
                               [this, alive, id, action = std::move(action)]
                               {
                                   if (alive.expired())
                                       return;
                                   // The id leaves the list before the action runs, so timers
                                   // holds only those still waiting, and a Reset within the action
                                   // does not cancel this one.
                                   std::erase(timers, *id);
                                   action();
                               });
    timers.push_back(*id);
}

// Settles how the next load ends. The queued fill is taken when the load starts, so one queued
// during a load applies to the following load.
AdFill AdNetwork::NextFill(AdFormat format)
{
    AdFill fill;
    auto& queue = fills[Index(format)];
    if (!queue.empty())
    {
        fill = queue.front();
        queue.pop_front();
    }
    // Being offline overrides the result but still uses up the queued fill and keeps its load
    // time.
    if (!config.connected)
        fill = AdFill{false, AdErrorCode::NoConnection, fill.loadSeconds};
    // A negative load time means "use the configured time for this format"; 0 is a real value and
    // loads without extra delay.
    if (fill.loadSeconds < 0)
        fill.loadSeconds = format == AdFormat::RewardedVideo  ? config.rewardedLoadSeconds
                           : format == AdFormat::Interstitial ? config.interstitialLoadSeconds
                                                              : config.bannerLoadSeconds;
    return fill;
}

// Takes one scripted failure from the front of the queue, or nothing when the show may go ahead.
std::optional<int> AdNetwork::NextShowFailure(AdFormat format)
{
    auto& queue = showFailures[Index(format)];
    if (queue.empty())
        return std::nullopt;
    int code = queue.front();
    queue.pop_front();
    return code;
}

// The signal is captured by reference, so it must be a member of this agent; the life check in
// Post then covers it too.
void AdNetwork::FailLater(Signal<const AdNetworkError&>& signal, int code)
{
    Post(0.0, [&signal, code] { signal.Raise(AdNetworkError{code, Describe(code)}); });
}

// Keeps one rewarded video in stock: a call while one is loading or available does nothing.
void AdNetwork::LoadRewarded(double delaySeconds)
{
    if (rewardedLoading || rewardedAvailable)
        return;
    rewardedLoading = true;
    AdFill fill = NextFill(AdFormat::RewardedVideo);
    Post(delaySeconds + fill.loadSeconds,
         [this, fill]
         {
             // Cleared first, because the retry below would otherwise stop at the guard.
             rewardedLoading = false;
             if (fill.filled)
             {
                 SetRewardedAvailable(true);
                 return;
             }
             Log::Info("AdNetwork: rewarded video load failed ({} {})", fill.errorCode,
                       Describe(fill.errorCode));
             // Failures retry without end. With a retry delay of 5 and a load time of 2, the next
             // result comes after 7 seconds.
             LoadRewarded(config.rewardedRetrySeconds);
         });
}

// Signals only real changes, and stores the value first so that handlers already read the new
// state.
void AdNetwork::SetRewardedAvailable(bool value)
{
    if (rewardedAvailable == value)
        return;
    rewardedAvailable = value;
    rewardedVideoAvailabilityChanged.Raise(value);
}

void AdNetwork::ShowRewardedVideo(std::string_view placement)
{
    // The first matching check wins. A scripted failure is therefore used up only when the unit is
    // initialised and nothing is showing, but it comes before the cap and availability checks.
    // With a cap of 2, the third show fails; a cap of 0 means no limit.
    std::optional<int> failure;
    if (!initialised[Index(AdFormat::RewardedVideo)])
        failure = AdErrorCode::NotInitialised;
    else if (showing)
        failure = AdErrorCode::ShowInProgress;
    else if (auto scripted = NextShowFailure(AdFormat::RewardedVideo))
        failure = scripted;
    else if (config.rewardedShowsPerSession > 0 && rewardedShows >= config.rewardedShowsPerSession)
        failure = AdErrorCode::UnitCapped;
    else if (!rewardedAvailable)
        failure = AdErrorCode::NoAdsToShow;
    if (failure)
    {
        FailLater(rewardedVideoShowFailed, *failure);
        return;
    }
    // Claimed now rather than at the opening, so a second show call made before the timer fires is
    // refused.
    showing = AdFormat::RewardedVideo;
    ++rewardedShows;
    AdPlacementInfo info{placement.empty() ? config.placementName : std::string(placement), config.rewardName,
                         config.rewardAmount};
    // The shown video is used up; the availability callback follows with the opening.
    rewardedAvailable = false;
    Post(0.0,
         [this, info]
         {
             rewardedVideoAvailabilityChanged.Raise(false);
             rewardedVideoOpened.Raise();
             rewardedVideoStarted.Raise();
             std::weak_ptr<int> alive = life;
             presenterPtr->ShowFullScreen(AdFormat::RewardedVideo,
                                          [this, alive, info](bool watched)
                                          {
                                              // The presenter is shared and may close the ad after
                                              // the agent is gone.
                                              if (alive.expired())
                                                  return;
                                              // Closing is handled on another timer, so the
                                              // signals are not raised from inside the presenter's
                                              // own close code.
                                              Post(0.0,
                                                   [this, info, watched]
                                                   {
                                                       // Freed before the signals, so a handler can show an
                                                       // interstitial straight away.
                                                       showing.reset();
                                                       // An ad closed early skips the ended and rewarded
                                                       // signals but still raises closed and loads the next
                                                       // video.
                                                       if (watched)
                                                       {
                                                           rewardedVideoEnded.Raise();
                                                           rewardedVideoRewarded.Raise(info);
                                                       }
                                                       rewardedVideoClosed.Raise();
                                                       LoadRewarded(0.0);
                                                   });
                                          });
         });
}

// Loads one interstitial on request. A failed load is reported and not retried.
void AdNetwork::LoadInterstitial()
{
    if (!initialised[Index(AdFormat::Interstitial)])
    {
        FailLater(interstitialLoadFailed, AdErrorCode::NotInitialised);
        return;
    }
    // No signal answers this call; a load under way reports for itself.
    if (interstitialLoaded || interstitialLoading)
        return;
    interstitialLoading = true;
    AdFill fill = NextFill(AdFormat::Interstitial);
    Post(fill.loadSeconds,
         [this, fill]
         {
             interstitialLoading = false;
             if (fill.filled)
             {
                 interstitialLoaded = true;
                 interstitialReady.Raise();
             }
             else
                 interstitialLoadFailed.Raise(AdNetworkError{fill.errorCode, Describe(fill.errorCode)});
         });
}

// Runs the same checks as ShowRewardedVideo, without a session cap.
void AdNetwork::ShowInterstitial()
{
    std::optional<int> failure;
    if (!initialised[Index(AdFormat::Interstitial)])
        failure = AdErrorCode::NotInitialised;
    else if (showing)
        failure = AdErrorCode::ShowInProgress;
    else if (auto scripted = NextShowFailure(AdFormat::Interstitial))
        failure = scripted;
    else if (!interstitialLoaded)
        failure = AdErrorCode::NoAdsToShow;
    if (failure)
    {
        FailLater(interstitialShowFailed, *failure);
        return;
    }
    showing = AdFormat::Interstitial;
    // The ad is used up here and nothing reloads it, so the caller must call LoadInterstitial
    // before the next show.
    interstitialLoaded = false;
    ++interstitialShows;
    Post(0.0,
         [this]
         {
             interstitialOpened.Raise();
             std::weak_ptr<int> alive = life;
             // The watched flag is ignored, since an interstitial pays no reward.
             presenterPtr->ShowFullScreen(AdFormat::Interstitial,
                                          [this, alive](bool)
                                          {
                                              if (alive.expired())
                                                  return;
                                              Post(0.0,
                                                   [this]
                                                   {
                                                       showing.reset();
                                                       interstitialClosed.Raise();
                                                   });
                                          });
         });
}

// Starts a banner load that replaces any earlier one still pending. A banner already on screen
// stays until the new one is ready, and also if the new load fails.
void AdNetwork::LoadBanner(BannerSize size, BannerPosition position)
{
    if (!initialised[Index(AdFormat::Banner)])
    {
        FailLater(bannerLoadFailed, AdErrorCode::NotInitialised);
        return;
    }
    // Each request gets its own number: if this is 1 and DestroyBanner raises the counter to 2,
    // the timer sees the mismatch and drops the result without a signal.
    uint64_t request = ++bannerRequest;
    AdFill fill = NextFill(AdFormat::Banner);
    Post(fill.loadSeconds,
         [this, fill, request, size, position]
         {
             if (request != bannerRequest)
                 return; // destroyed or replaced meanwhile
             if (!fill.filled)
             {
                 bannerLoadFailed.Raise(AdNetworkError{fill.errorCode, Describe(fill.errorCode)});
                 return;
             }
             bannerShown = true;
             presenterPtr->ShowBanner(size, position);
             bannerLoaded.Raise();
         });
}

void AdNetwork::DestroyBanner()
{
    // Raised even when no banner is visible, so that a load still under way cannot show one later.
    ++bannerRequest;
    if (!bannerShown)
        return;
    bannerShown = false;
    presenterPtr->HideBanner();
}

} // namespace platform
