// AdTestPanel: the test screen of the advertisements: one button per ad-manager request and the
// device's identifier.
#pragma once

#include "platform/Component.h"

#include <string>

namespace platform
{
class Button;
class Text;
} // namespace platform

namespace game
{

class AdTestPanel : public platform::Component
{
public:
    platform::Ref<platform::Button> rewardButton;
    platform::Ref<platform::Button> intersitialButton;
    platform::Ref<platform::Button> showBannerButton;
    platform::Ref<platform::Button> closeBBannerButton;
    platform::Ref<platform::Text> text;
    // The last outcome ("Ad Rewarded", "Ad failed"), when set.
    platform::Ref<platform::Text> resultText;

    void Start() override;

    void ShowRewardedVideo();
    void ShowIntersitialVideo();
    void ShowBanner();
    void CloseBanner();

    // The machine's identifier (/etc/machine-id), else the advertising id.
    static std::string DeviceUniqueIdentifier();

private:
    void Result(const char* line);
};

} // namespace game
