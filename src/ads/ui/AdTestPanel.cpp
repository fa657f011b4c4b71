/*
 * Lets a tester fire each ad request by button and read the outcome on screen. Start wires the
 * buttons to the panel's methods, these forward to the ad manager, and the callbacks come back
 * through Result, which writes to the log and to the result text. Without an ad manager a press
 * does nothing.
 */
#include "ads/ui/AdTestPanel.h"

#include "ads/AdManager.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cctype>

namespace game
{

void AdTestPanel::Start()
{
    // Buttons left unset in the scene are skipped, so a panel with only some of them still starts.
    auto wire = [](const platform::Ref<platform::Button>& button, auto action)
    {
        if (auto* b = button.get())
            b->onClick.Add(action);
    };
    wire(rewardButton, [this] { ShowRewardedVideo(); });
    wire(intersitialButton, [this] { ShowIntersitialVideo(); });
    wire(showBannerButton, [this] { ShowBanner(); });
    wire(closeBBannerButton, [this] { CloseBanner(); });
    if (auto* t = text.get())
        t->SetText(DeviceUniqueIdentifier());
}

void AdTestPanel::Result(const char* line)
{
    platform::Log::Info(line);
    if (auto* t = resultText.get())
        t->SetText(line);
}

void AdTestPanel::ShowRewardedVideo()
{
    // The answer may come long after the press, so the callbacks hold a reference and check it
    // instead of capturing this; a result for a panel that has gone is dropped.
    platform::Ref<AdTestPanel> self(this);
    if (auto* manager = AdManager::Instance())
        manager->ShowRewardedVideo(
            [self]
            {
                if (auto* p = self.get())
                    p->Result("Ad Rewarded");
            },
            [self]
            {
                if (auto* p = self.get())
                    p->Result("Ad failed");
            });
}

// Here the failure callback comes first, the reverse of the order in ShowRewardedVideo.
void AdTestPanel::ShowIntersitialVideo()
{
    platform::Ref<AdTestPanel> self(this);
    if (auto* manager = AdManager::Instance())
        manager->ShowIntersitialVideo(
            [self]
            {
                if (auto* p = self.get())
                    p->Result("Ad failed");
            },
            [self]
            {
                if (auto* p = self.get())
                    p->Result("Ad Rewarded");
            });
}

void AdTestPanel::ShowBanner()
{
    platform::Ref<AdTestPanel> self(this);
    if (auto* manager = AdManager::Instance())
        manager->ShowBanner(
            [self]
            {
                if (auto* p = self.get())
                    p->Result("Ad failed");
            });
}

void AdTestPanel::CloseBanner()
{
    if (auto* manager = AdManager::Instance())
        manager->CloseBanner();
}

std::string AdTestPanel::DeviceUniqueIdentifier()
{
    if (auto id = platform::Resources::ReadFile("/etc/machine-id"))
    {
        std::string value = *id;
        // Removes the line break that ends the file, so "ab12" plus a newline gives "ab12". The
        // unsigned char parameter matters, as isspace is undefined for negative values. A file
        // holding only white space falls through to the advertising id.
        std::erase_if(value, [](unsigned char c) { return std::isspace(c) != 0; });
        if (!value.empty())
            return value;
    }
    return platform::AdNetwork::Agent().AdvertiserId();
}

} // namespace game
