// AdManager: the one façade the screens ask for rewarded videos, interstitials and banners; drives
// the ad modules and, in a development build, the local dummy panels instead.
#pragma once

#include "ads/AdTypes.h"
#include "ads/IAdModule.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/core/Singleton.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace game
{

class AdManager : public platform::Singleton<AdManager>
{
public:
    VideoRewardedEvent OnVideoRewarded;
    VideoRewardFailEvent OnVideoRewardFail;
    VideoRewardLoadingEvent OnVideoLoaded;
    RwardedVideoAvailabilityChangedEvent OnRewardedVideoAvailabilityChanged;
    platform::Signal<> OnIntersitialVideoLoaded;
    platform::Signal<> OnIntersitialVideoClosed;
    platform::Signal<> OnIntersitialVideoFailed;
    platform::Signal<> OnNoAdFound;

    // The dummy panels of a development build (configured).
    platform::ObjectTemplate rewardedDummyPanel;
    platform::ObjectTemplate intersitialDummyPanel;
    platform::ObjectTemplate bannerDummyPanel;

    // Every module on this object and its active children, found at start, in hierarchy order.
    std::vector<IAdModule*> AdModules;
    // The enabled modules that initialised, in the same order.
    std::vector<IAdModule*> ActiveModules;
    int32_t activeModule = 0;

    bool IsRewardedReady();
    bool IsIntersitialReady();
    // Either callback may be empty. A request that cannot be served calls neither.
    void ShowRewardedVideo(AdAction OnRewarded, AdAction OnFail);
    void ShowIntersitialVideo(AdAction OnFail, AdAction OnClosed);
    void ShowBanner(AdAction OnFail);
    void CloseBanner();
    // A module's preparation result: the failed-loading handling runs at the next frame update.
    void OnRewardedPrepared(bool result, AdVideoLoadingFailedReasons reason);
    void ChangeActiveModule(int32_t num) { activeModule = num; }

    // The open dummy banner of a development build, if any.
    platform::GameObject* DummyBanner() const { return dummyBanner.get(); }

    void Start() override;

private:
    // The module in use, or nullptr when there is none or it is gone.
    IAdModule* ActiveModule() const;
    // The same, throwing when there is none.
    IAdModule& RequireActiveModule() const;
    void LogActiveModule() const;
    void FailedLoadingIssue(AdVideoLoadingFailedReasons reason);
    platform::GameObject* CreateDummyPanel(const platform::ObjectTemplate& panelTemplate,
                                           std::string_view name);
    AdRewardedCallback RewardHandler(AdAction OnRewarded);
    AdFailCallback RewardFailHandler(AdAction OnFail);
    AdAction IntersitialFailHandler(AdAction OnFail);
    AdAction IntersitialClosedHandler(AdAction OnClosed);

    std::vector<std::weak_ptr<void>> activeModuleLives; // parallel to ActiveModules
    platform::ObjectRef dummyBanner;
};

} // namespace game
