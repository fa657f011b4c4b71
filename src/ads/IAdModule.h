// IAdModule: what the ad manager asks of an advertisement source.
#pragma once

#include "ads/AdTypes.h"

namespace game
{

// Operations may throw std::exception; the ad manager logs the failure and goes on.
class IAdModule
{
public:
    virtual ~IAdModule() = default;

    virtual void Initilize() = 0;
    virtual void ShowRewardedVideo(AdRewardedCallback onRewarded, AdFailCallback onFail) = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual void PrepareRewardedVideo(AdLoadedCallback onVideoLoaded) = 0;
    virtual void ShowIntersitialVideo(AdAction onFail, AdAction onClosed) = 0;
    virtual bool IsIntersitialReady() = 0;
    virtual void PrepareIntersitialVideo(AdLoadedCallback onVideoLoaded) = 0;
    virtual void ShowBanner(AdFailCallback onFail) = 0;
    virtual void PrepareBanner(AdLoadedCallback onVideoLoaded) = 0;
    virtual void CloseBanner() = 0;
    virtual bool IsEnabled() = 0;
};

} // namespace game
