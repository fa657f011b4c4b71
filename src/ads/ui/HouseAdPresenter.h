// HouseAdPresenter: draws the local network's advertisements outside a development build: a
// full-screen advertisement for the game itself with a countdown and then a close button, and a
// banner strip at the bottom of the screen.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ads/AdNetwork.h"

#include <functional>

namespace platform
{
class Button;
class Text;
} // namespace platform

namespace game
{

// The full-screen house advertisement; counts down in real time (the game stands still meanwhile).
class HouseAdView : public platform::Component
{
public:
    float countdownSeconds = 5.0f;
    platform::Ref<platform::Text> countdownText;
    platform::Ref<platform::Button> closeButton;
    // Called once, with whether the advertisement was watched to the end.
    std::function<void(bool watchedToEnd)> onClosed;

    float Remaining() const;
    bool CanClose() const { return Remaining() <= 0.0f; }
    // What the close button does (nothing before the countdown has run out).
    void Close();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void Finish(bool watchedToEnd);

    float elapsed = 0.0f;
    bool finished = false;
};

class HouseAdPresenter : public platform::IAdPresenter
{
public:
    static constexpr int kFullScreenSortingOrder = 1000;
    static constexpr int kBannerSortingOrder = 900;

    explicit HouseAdPresenter(float countdown = 5.0f) : countdownSeconds(countdown) {}

    void ShowFullScreen(platform::AdFormat format, std::function<void(bool watchedToEnd)> closed) override;
    void ShowBanner(platform::BannerSize size, platform::BannerPosition position) override;
    void HideBanner() override;

    // The open full-screen advertisement and banner, if any.
    HouseAdView* OpenAd() const;
    platform::GameObject* Banner() const { return banner.get(); }

    float countdownSeconds;

private:
    platform::ObjectRef fullScreen;
    platform::ObjectRef banner;
};

} // namespace game
