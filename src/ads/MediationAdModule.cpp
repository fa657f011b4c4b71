/*
 * Connects the game's ad requests to the ad network's agent. Initilize starts the three ad units
 * and then has Subscribe attach handlers to the agent's signals; each show request replaces the
 * previous caller's listeners, and later signals raise the new ones. Rewarded outcomes pass
 * through the Dispatcher's queue and are settled by way of rewardPending, while interstitial and
 * banner events raise their listeners straight from the signal. A full-screen ad overrides the
 * time scale and master volume, and closing it or disabling the module puts the saved values back.
 */
#include "ads/MediationAdModule.h"

#include "ads/AdManager.h"
#include "audio/AudioManager.h"
#include "platform/Dispatcher.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace game
{
namespace
{
using platform::AdNetwork;
using platform::Dispatcher;
using platform::Log;

// Network error codes that mean "no advertisement here"; the manager moves on to another module.
AdVideoLoadingFailedReasons ReasonOfShowError(int code)
{
    // Three codes count as having no ad to show; every other code, known or new, is reported as a
    // connection problem.
    switch (code)
    {
    case platform::AdErrorCode::NoAdsToShow:
    case platform::AdErrorCode::PlacementCapped:
    case platform::AdErrorCode::UnitCapped:
        return AdVideoLoadingFailedReasons::NoAdsToShow;
    default:
        return AdVideoLoadingFailedReasons::ConnectionProblem;
    }
}

// The master channel goes through the audio manager when the game has one, else straight to the mixer.
float MasterDecibels()
{
    if (auto* audio = AudioManager::Instance())
        return audio->GetVolumeMixerGroup(AudioMixerGroupEnum::MASTER_GROUP);
    return platform::AudioMixer::Main().Decibels(platform::MixerGroup::Master);
}

// Makes the same choice of route as MasterDecibels, so that a level read through the audio manager
// is also written back through it. Change the two together.
void SetMasterDecibels(float decibels)
{
    if (auto* audio = AudioManager::Instance())
        audio->SetVolumeMixerGroup(AudioMixerGroupEnum::MASTER_GROUP, decibels);
    else
        platform::AudioMixer::Main().SetDecibels(platform::MixerGroup::Master, decibels);
}

// Adds fn to the signal and files a closure that removes it again, so Unsubscribe can undo
// listeners without knowing the signals' differing argument types. The closure holds the signal by
// reference, so it must not run after the agent that owns the signal has been replaced.
template <typename... Args, typename F>
void Listen(std::vector<std::function<void()>>& out, platform::Signal<Args...>& s, F fn)
{
    auto id = s.Add(std::move(fn));
    out.push_back([&s, id] { s.Remove(id); });
}
} // namespace

void MediationAdModule::Initilize()
{
    Log::Info("Admodule initilized: {}", gameObject() ? gameObject()->name : std::string("(none)"));
    // On a first call a disabled module leaves here with initialised still false, so OnEnable will
    // not subscribe it and pauses are not forwarded.
    if (!Enabled)
        return;
    if (!AdModuleData)
        throw std::runtime_error("MediationAdModule has no AdModuleData");
    auto& sdk = AdNetwork::Agent();
    for (auto format :
         {platform::AdFormat::RewardedVideo, platform::AdFormat::Interstitial, platform::AdFormat::Banner})
        if (!sdk.Init(AdModuleData->AndroidAppID, platform::AdUnitName(format)))
            throw std::runtime_error(
                fmt::format("the ad network did not start the ad unit \"{}\" with app key \"{}\"",
                            platform::AdUnitName(format), AdModuleData->AndroidAppID));
    sdk.ValidateIntegration();
    sdk.LoadInterstitial();
    Log::Info("Advertiser id: {}", sdk.AdvertiserId());
    sdk.SetNetworkStateTracking(true);
    // Set only once the calls above have returned without throwing, because OnEnable and
    // OnApplicationPause take it as leave to use the agent.
    initialised = true;
    Subscribe();
}

void MediationAdModule::Subscribe()
{
    // Detaching first keeps a repeated call from doubling the handlers, which would raise
    // OnBannerFail twice for one failure. It must come before subscribedGeneration is overwritten:
    // Unsubscribe compares the old number with the current one to decide whether the removals may
    // run.
    Unsubscribe();
    auto& sdk = AdNetwork::Agent();
    subscribedGeneration = AdNetwork::Generation();
    Listen(unsubscribers, sdk.rewardedVideoRewarded,
           [this](const platform::AdPlacementInfo& p) { OnRewardedVideoRewarded(p); });
    Listen(unsubscribers, sdk.rewardedVideoShowFailed,
           [this](const platform::AdNetworkError& e) { OnRewardedVideoShowFailed(e); });
    Listen(unsubscribers, sdk.rewardedVideoOpened, [this] { OnRewardedVideoOpened(); });
    Listen(unsubscribers, sdk.rewardedVideoClosed, [this] { OnRewardedVideoClosed(); });
    Listen(unsubscribers, sdk.rewardedVideoAvailabilityChanged,
           [this](bool available) { OnRewardedVideoAvailabilityChanged(available); });
    Listen(unsubscribers, sdk.rewardedVideoStarted, [] { Log::Info("Rewarded video started"); });
    Listen(unsubscribers, sdk.interstitialOpened,
           [this]
           {
               FullScreenOpened();
               Log::Info("Intersitial opened");
           });
    Listen(unsubscribers, sdk.interstitialClosed, [this] { OnInterstitialClosed(); });
    Listen(unsubscribers, sdk.interstitialShowFailed,
           [this](const platform::AdNetworkError& e)
           {
               Log::Info("Intersitial show failed: {} {}", e.code, e.description);
               OnIntersitialFail.Raise();
           });
    // The loaded signal belongs to the manager, so this handler uses no module state; without a
    // manager the event is dropped.
    Listen(unsubscribers, sdk.interstitialReady,
           []
           {
               if (auto* manager = AdManager::Instance())
                   manager->OnIntersitialVideoLoaded.Raise();
           });
    Listen(unsubscribers, sdk.interstitialLoadFailed,
           [this](const platform::AdNetworkError& e) { OnInterstitialLoadFailed(e); });
    Listen(unsubscribers, sdk.bannerLoadFailed,
           [this](const platform::AdNetworkError& e)
           {
               Log::Info("Banner load failed: {} {}", e.code, e.description);
               OnBannerFail.Raise(AdFailedReasons::FailedToLoad);
           });
}

// Runs the stored removals only while the agent they were made for is still current. In either
// case it empties the list, which is how OnEnable knows to subscribe again, and cancels a waiting
// interstitial retry.
void MediationAdModule::Unsubscribe()
{
    // Listeners of an agent that has been replaced went with it.
    if (subscribedGeneration == AdNetwork::Generation())
        for (auto& remove : unsubscribers)
            remove();
    unsubscribers.clear();
    if (retryTimer)
        Dispatcher::CancelTimer(retryTimer);
    retryTimer = 0;
}

void MediationAdModule::OnEnable()
{
    if (initialised && unsubscribers.empty())
        Subscribe();
}

void MediationAdModule::OnDisable()
{
    Unsubscribe();
    // A module that goes while its advertisement is open must not leave the game stopped and silent.
    FullScreenClosed();
}

void MediationAdModule::OnApplicationPause(bool paused)
{
    if (initialised)
        AdNetwork::Agent().OnApplicationPause(paused);
}

// Saves the old values on the first open only. With a time scale of 1 and a master level of -10
// dB, saving again on a second open would store 0 and -80, the overrides themselves, and closing
// would leave the game stopped and silent.
void MediationAdModule::FullScreenOpened()
{
    if (!adOpen)
    {
        adOpen = true;
        timeScaleBefore = platform::Time::timeScale();
        masterBefore = MasterDecibels();
    }
    platform::Time::SetTimeScale(0.0f);
    SetMasterDecibels(kSilentMasterDecibels);
}

// The adOpen check lets OnDisable call this with no ad open; restoring then would write outdated
// values over the game's current ones.
void MediationAdModule::FullScreenClosed()
{
    if (!adOpen)
        return;
    adOpen = false;
    platform::Time::SetTimeScale(timeScaleBefore);
    SetMasterDecibels(masterBefore);
}

bool MediationAdModule::IsRewardedVideoReady()
{
    return AdNetwork::Agent().IsRewardedVideoAvailable();
}

bool MediationAdModule::IsIntersitialReady()
{
    return AdNetwork::Agent().IsInterstitialReady();
}

// Makes the given callbacks the only listeners, so a newer request takes over from an older one.
// An exception from the agent ends in the log and does not reach the caller.
void MediationAdModule::ShowRewardedVideo(AdRewardedCallback onRewarded, AdFailCallback onFail)
{
    try
    {
        OnRewarded.RemoveAll();
        OnRewardFail.RemoveAll();
        Log::Info("Showing rewarded video");
        // Counted before the call, so that an answer arriving during it already finds its request
        // included: a single show is then judged as 1.
        ++unansweredShows;
        AdNetwork::Agent().ShowRewardedVideo();
        if (onRewarded)
            OnRewarded.Add(std::move(onRewarded));
        if (onFail)
            OnRewardFail.Add(std::move(onFail));
        // From here one outcome settles the request: a reward, a close or the latest request's
        // failure clears the flag, and a later close or failure then raises nothing.
        rewardPending = true;
        Log::Info("Rewarded video listeners: onRewarded on OnRewarded, onFail on OnRewardFail");
    }
    catch (const std::exception& e)
    {
        Log::Error("Error while showing video: {}", e.what());
    }
}

void MediationAdModule::PrepareRewardedVideo(AdLoadedCallback)
{
    throw std::logic_error(
        "MediationAdModule does not prepare rewarded videos: the network loads them by itself");
}

void MediationAdModule::ShowIntersitialVideo(AdAction onFail, AdAction onClosed)
{
    try
    {
        OnIntersitialFail.RemoveAll();
        OnIntersitialClosed.RemoveAll();
        Log::Info("Showing intersitial video");
        AdNetwork::Agent().ShowInterstitial();
        if (onFail)
            OnIntersitialFail.Add(std::move(onFail));
        if (onClosed)
            OnIntersitialClosed.Add(std::move(onClosed));
        Log::Info("Intersitial listeners: onFail on OnIntersitialFail, onClosed on OnIntersitialClosed");
    }
    catch (const std::exception& e)
    {
        Log::Error("Error while showing intersitial video: {}", e.what());
    }
}

void MediationAdModule::PrepareIntersitialVideo(AdLoadedCallback)
{
    AdNetwork::Agent().LoadInterstitial();
}

// Showing a banner means loading it, with size and position given in the same call. A failed load
// reaches onFail as FailedToLoad through the handler attached in Subscribe.
void MediationAdModule::ShowBanner(AdFailCallback onFail)
{
    try
    {
        OnBannerFail.RemoveAll();
        Log::Info("Showing banner");
        AdNetwork::Agent().LoadBanner(platform::BannerSize::Adaptive, platform::BannerPosition::Bottom);
        if (onFail)
            OnBannerFail.Add(std::move(onFail));
        Log::Info("Banner listener: onFail on OnBannerFail");
    }
    catch (const std::exception& e)
    {
        Log::Error("Error while showing banner video: {}", e.what());
    }
}

void MediationAdModule::PrepareBanner(AdLoadedCallback)
{
    throw std::logic_error("MediationAdModule does not prepare banners: a banner loads when it is shown");
}

void MediationAdModule::CloseBanner()
{
    AdNetwork::Agent().DestroyBanner();
}

// Checks availability when the queued call runs, not at the moment of asking. If no video is
// available then, or the module is gone, onVideoLoaded is not called at all, so a caller must not
// wait for a false.
void MediationAdModule::PrepareVideo(AdLoadedCallback onVideoLoaded)
{
    platform::Ref<MediationAdModule> self(this);
    Dispatcher::Enqueue(
        [self, onVideoLoaded = std::move(onVideoLoaded)]
        {
            Log::Info("Preparing rewarded video");
            if (self && AdNetwork::Agent().IsRewardedVideoAvailable() && onVideoLoaded)
                onVideoLoaded(true, AdVideoLoadingFailedReasons::None);
        });
}

void MediationAdModule::OnRewardedVideoRewarded(const platform::AdPlacementInfo& placement)
{
    platform::Ref<MediationAdModule> self(this);
    Dispatcher::Enqueue(
        [self, placement]
        {
            auto* module = self.get();
            if (!module)
                return;
            try
            {
                Log::Info("OnRewarded: {}", placement.placementName);
                Log::Info("obj: {} {}", placement.rewardName, placement.rewardAmount);
                RewardVideoReward reward{static_cast<float>(placement.rewardAmount), placement.rewardName};
                Log::Info("Reward: {} x {}", reward.type, reward.amount);
                // Cleared before the listeners run: a listener that asks for another video sets
                // the flag again, and clearing it afterwards would wipe out that new request.
                module->rewardPending = false;
                module->OnRewarded.Raise(nullptr, reward);
            }
            catch (const std::exception& e)
            {
                Log::Error("Rewarded video event: {}", e.what());
            }
        });
}

void MediationAdModule::OnRewardedVideoOpened()
{
    unansweredShows = std::max(0, unansweredShows - 1);
    FullScreenOpened();
    Log::Info("Rewarded video opened");
}

// Judges at once whether the failure belongs to the newest request, because another show could
// raise the count before the queued part runs. After two quick shows the count is 2: the first
// failure sees 2, is not the latest and leaves 1; the second sees 1 and may reach the caller.
void MediationAdModule::OnRewardedVideoShowFailed(const platform::AdNetworkError& error)
{
    // The network answers shows in the order they were asked for.
    bool latest = unansweredShows <= 1;
    unansweredShows = std::max(0, unansweredShows - 1);
    platform::Ref<MediationAdModule> self(this);
    Dispatcher::Enqueue(
        [self, error, latest]
        {
            auto* module = self.get();
            if (!module)
                return;
            Log::Info("Rewarded video show failed: {} {}", error.code, error.description);
            module->OnRewardedPrepare.Raise(false, ReasonOfShowError(error.code));
            if (!latest)
                return; // the listeners are the newer request's
            // The caller hears of the failure so that it can offer the video again.
            if (module->rewardPending)
            {
                module->rewardPending = false;
                module->OnRewardFail.Raise(AdFailedReasons::VideoCouldntStart);
            }
            module->OnRewardFail.RemoveAll();
        });
}

void MediationAdModule::OnRewardedVideoClosed()
{
    FullScreenClosed();
    Log::Info("Rewarded video closed");
    // A video closed before it paid out is a failure for the caller. The network reports the
    // reward before the close, and both go through the same queue, so a paid video is settled by now.
    platform::Ref<MediationAdModule> self(this);
    Dispatcher::Enqueue(
        [self]
        {
            auto* module = self.get();
            if (!module || !module->rewardPending)
                return;
            module->rewardPending = false;
            module->OnRewardFail.Raise(AdFailedReasons::UserClosed);
        });
}

void MediationAdModule::OnRewardedVideoAvailabilityChanged(bool available)
{
    platform::Ref<MediationAdModule> self(this);
    Dispatcher::Enqueue(
        [self, available]
        {
            // The manager is told even if the module has gone by now; only OnRewardedPrepare below
            // needs the module.
            if (auto* manager = AdManager::Instance())
                manager->OnRewardedVideoAvailabilityChanged.Raise(available);
            Log::Info("Rewarded video availability: {}", available ? "True" : "False");
            if (auto* module = self.get())
                module->OnRewardedPrepare.Raise(available, AdVideoLoadingFailedReasons::None);
        });
}

void MediationAdModule::OnInterstitialClosed()
{
    // Time first, sound last: the same order as the opening undone.
    float volumeAfter = masterBefore;
    bool wasOpen = adOpen;
    if (adOpen)
        platform::Time::SetTimeScale(timeScaleBefore);
    // Orders the next interstitial as soon as one closes. Initilize places the first order, and
    // the retry timer repeats it after a failed load.
    AdNetwork::Agent().LoadInterstitial();
    OnIntersitialClosed.Raise();
    if (wasOpen)
    {
        adOpen = false;
        SetMasterDecibels(volumeAfter);
    }
    Log::Info("Intersitial closed");
}

void MediationAdModule::OnInterstitialLoadFailed(const platform::AdNetworkError& error)
{
    Log::Info("Intersitial load failed: {} {}; asking again in {} s", error.code, error.description,
              interstitialRetrySeconds);
    // Keeps at most one retry waiting: a second failure during the wait drops the earlier timer
    // and starts the wait afresh.
    if (retryTimer)
        Dispatcher::CancelTimer(retryTimer);
    platform::Ref<MediationAdModule> self(this);
    // The timer counts in milliseconds, so the default 15.0 s is passed as 15000.
    retryTimer = Dispatcher::AddTimer(interstitialRetrySeconds * 1000.0,
                                      [self]
                                      {
                                          if (auto* module = self.get())
                                          {
                                              // Zeroed before the load, so that a failure reported
                                              // during that call does not cancel a spent timer and
                                              // its new timer id is not overwritten.
                                              module->retryTimer = 0;
                                              AdNetwork::Agent().LoadInterstitial();
                                          }
                                      });
}

} // namespace game
