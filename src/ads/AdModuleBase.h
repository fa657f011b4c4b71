// AdModuleBase: the component every ad module derives from (its data, switch and signals).
#pragma once

#include "ads/AdModuleData.h"
#include "ads/AdTypes.h"
#include "platform/Component.h"

#include <memory>
#include <string>

namespace game
{

class AdModuleBase : public platform::Component
{
public:
    std::shared_ptr<const ::game::AdModuleData> AdModuleData; // configured
    std::string ModuleRemoteID;                               // configured, not read
    bool Enabled = true;                                      // configured

    OnRewardEvent OnRewarded;
    OnRewardFailEvent OnRewardFail;
    OnRewardPrepareEvent OnRewardedPrepare;
    OnIntersitialFailEvent OnIntersitialFail;
    OnIntersitialClosedEvent OnIntersitialClosed;
    OnIntersitialPrepareEvent OnIntersitialPrepare;
    OnBannerFailEvent OnBannerFail;
    OnBannerPrepareEvent OnBannerPrepare;

    void Start() override {}
};

} // namespace game
