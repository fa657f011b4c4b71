// Advertisement reasons, the reward record and the signal and callback types shared by the ad
// manager and its modules.
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace game
{

enum class AdFailedReasons : int32_t
{
    UserClosed = 0,
    FailedToLoad = 1,
    VideoCouldntStart = 2,
    UserLeft = 3,
};

enum class AdVideoLoadingFailedReasons : int32_t
{
    None = 0,
    ConnectionProblem = 1,
    HostProblem = 2,
    FailedWhileDownloading = 3,
    NoAdsToShow = 4,
};

std::string_view ToString(AdFailedReasons reason);
std::string_view ToString(AdVideoLoadingFailedReasons reason);

// What a rewarded video pays, as the network reports it.
struct RewardVideoReward
{
    float amount = 0.0f;
    std::string type;
};

using VideoRewardedEvent = platform::Signal<const RewardVideoReward&>;
using VideoRewardFailEvent = platform::Signal<AdFailedReasons>;
using VideoRewardLoadingEvent = platform::Signal<bool>;
using RwardedVideoAvailabilityChangedEvent = platform::Signal<bool>;
// Sender (may be null) and the reward.
using OnRewardEvent = platform::Signal<platform::Component*, const RewardVideoReward&>;
using OnRewardFailEvent = platform::Signal<AdFailedReasons>;
using OnRewardPrepareEvent = platform::Signal<bool, AdVideoLoadingFailedReasons>;
using OnIntersitialPrepareEvent = platform::Signal<bool, AdVideoLoadingFailedReasons>;
using OnBannerPrepareEvent = platform::Signal<bool, AdVideoLoadingFailedReasons>;
using OnIntersitialFailEvent = platform::Signal<>;
using OnIntersitialClosedEvent = platform::Signal<>;
using OnBannerFailEvent = platform::Signal<AdFailedReasons>;

using AdRewardedCallback = std::function<void(platform::Component* sender, const RewardVideoReward& reward)>;
using AdFailCallback = std::function<void(AdFailedReasons reason)>;
using AdLoadedCallback = std::function<void(bool result, AdVideoLoadingFailedReasons reason)>;
using AdAction = std::function<void()>;

} // namespace game
