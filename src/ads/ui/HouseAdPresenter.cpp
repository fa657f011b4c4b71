/*
 * Draws the house advertisements on overlay canvases of their own and reports how a full-screen
 * one ended. The presenter builds the widgets and hands the close callback to a HouseAdView, which
 * counts up each frame and swaps the countdown for the close button when time is up. The view ends
 * either through Close and Finish or by being destroyed from outside, and the finished flag keeps
 * the callback to a single call across both paths. The presenter holds references to its current
 * advertisement and banner so that a new one replaces the old.
 */
#include "ads/ui/HouseAdPresenter.h"

#include "ads/ui/AdWidgets.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <string>

namespace game
{
using namespace platform;
using namespace adui;

float HouseAdView::Remaining() const
{
    // Clamped at zero, so CanClose turns true once elapsed reaches the countdown and stays true; a
    // countdown of 0 can be closed from the first refresh.
    return countdownSeconds - elapsed > 0.0f ? countdownSeconds - elapsed : 0.0f;
}

void HouseAdView::Start()
{
    if (auto* button = closeButton.get())
        button->onClick.Add([this] { Close(); });
    Refresh();
}

void HouseAdView::Update()
{
    // Scaled time would stand still while the game's time scale is held at zero, and the countdown
    // would never run out.
    elapsed += Time::unscaledDeltaTime();
    Refresh();
}

void HouseAdView::Refresh()
{
    bool open = CanClose();
    if (auto* text = countdownText.get())
    {
        text->gameObject()->SetActive(!open);
        // Rounded up so that the text does not show 0 while waiting: 5 seconds with 3.2 elapsed
        // leaves 1.8 and reads "Close in 2".
        text->SetText("Close in " + std::to_string(static_cast<int>(std::ceil(Remaining()))));
    }
    if (auto* button = closeButton.get())
        button->gameObject()->SetActive(open);
}

void HouseAdView::Close()
{
    if (CanClose())
        Finish(true);
}

void HouseAdView::OnDestroy()
{
    // Taken down before its close button was pressed (the game quits): closed unwatched.
    if (!finished)
    {
        finished = true;
        if (auto closed = std::move(onClosed))
            closed(false);
    }
}

void HouseAdView::Finish(bool watchedToEnd)
{
    if (finished)
        return;
    // Set before Destroy, so that the OnDestroy that follows finds the view finished and does not
    // report it a second time as unwatched.
    finished = true;
    // The callback is moved to a local and called last, when the view's own state is settled; the
    // member is then cleared explicitly because a moved-from std::function has an unspecified
    // value.
    auto closed = std::move(onClosed);
    onClosed = nullptr;
    Destroy(gameObject());
    if (closed)
        closed(watchedToEnd);
}

void HouseAdPresenter::ShowFullScreen(AdFormat format, std::function<void(bool)> closed)
{
    // At most one full-screen advertisement exists: one still open is removed first, and if it was
    // unfinished its OnDestroy reports it as not watched to the end.
    if (auto* old = fullScreen.get())
        DestroyImmediate(old);
    GameObject* root = OverlayCanvas("HouseAdvertisement", kFullScreenSortingOrder);
    Backdrop(root, colors::kBackground);
    Label(root, "Tag",
          format == AdFormat::RewardedVideo ? "Advertisement · watch to earn your reward" : "Advertisement",
          24.0f, colors::kMuted, {0, 1}, {400, -50}, {720, 48})
        ->alignment = TextAnchor::MiddleLeft;
    Box(root, "Stripe", colors::kAccent, {0.5f, 0.5f}, {0, 150}, {720, 8});
    Label(root, "Title", "Outbreak Governor", 120.0f, colors::kText, {0.5f, 0.5f}, {0, 50}, {1600, 160},
          true);
    Label(root, "Tagline", "Lead your country through the pandemic. Every decision counts.", 40.0f,
          colors::kText, {0.5f, 0.5f}, {0, -70}, {1600, 60});
    Label(root, "Offer", "Five difficulties, 173 countries, one vaccine to find.", 32.0f, colors::kMuted,
          {0.5f, 0.5f}, {0, -140}, {1600, 50});

    auto* view = root->AddComponent<HouseAdView>();
    // Copied for this showing; changing the presenter's value later affects only the next
    // advertisement.
    view->countdownSeconds = countdownSeconds;
    view->onClosed = std::move(closed);
    // Countdown and close button overlap in the top right corner, which works because Refresh
    // shows only one of them at a time.
    view->countdownText = Label(root, "Countdown", "", 28.0f, colors::kMuted, {1, 1}, {-140, -50}, {240, 48});
    view->closeButton =
        TextButton(root, "CloseButton", "Close  X", colors::kDanger, {1, 1}, {-120, -56}, {200, 64});
    fullScreen = root;
}

HouseAdView* HouseAdPresenter::OpenAd() const
{
    auto* root = fullScreen.get();
    // Finish destroys the root without clearing fullScreen, so the reference may still lead to an
    // object already marked as destroyed; that counts as no open advertisement.
    return root && !root->IsDestroyed() ? root->GetComponent<HouseAdView>() : nullptr;
}

void HouseAdPresenter::ShowBanner(BannerSize, BannerPosition position)
{
    HideBanner();
    GameObject* root = OverlayCanvas("HouseBanner", kBannerSortingOrder);
    GameObject* strip = Element(root, "Strip");
    auto* rt = strip->GetComponent<RectTransform>();
    // Anchors and pivot share the same vertical value, 0 at the bottom or 1 at the top, so the
    // strip lies against its edge and extends 110 into the screen.
    bool bottom = position == BannerPosition::Bottom;
    rt->anchorMin = {0, bottom ? 0.0f : 1.0f};
    rt->anchorMax = {1, bottom ? 0.0f : 1.0f};
    rt->pivot = {0.5f, bottom ? 0.0f : 1.0f};
    rt->sizeDelta = {0, 110};
    rt->SetAnchoredPosition({0, 0});
    strip->AddComponent<Image>()->color = colors::kCard;
    Label(strip, "Text", "Outbreak Governor: govern your country through the pandemic", 32.0f, colors::kText,
          {0.5f, 0.5f}, {0, 0}, {1600, 60}, true);
    banner = root;
}

void HouseAdPresenter::HideBanner()
{
    if (auto* old = banner.get())
        Destroy(old);
    // Cleared at once, so Banner() reports none without waiting for the destruction to take
    // effect.
    banner = {};
}

} // namespace game
