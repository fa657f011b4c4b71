/*
 * Supplies the visible side of the ads: templates for three dummy panels and the presenter that
 * draws house ads. Each template is a function that fills an empty object when it is called, so
 * InstallAdScreens only hands over recipes and builds no panel itself. The two full-screen dummies
 * share DummyCard for their layer and texts, then add a panel component and give it its buttons.
 */
#include "ads/ui/AdScreens.h"

#include "ads/AdManager.h"
#include "ads/DummyAdPanels.h"
#include "ads/ui/AdWidgets.h"
#include "ads/ui/HouseAdPresenter.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ui/RectTransform.h"

#include <memory>
#include <string>

namespace game
{
using namespace platform;
using namespace adui;

namespace
{
// A dimmed full-screen layer with a card, a title and a note.
GameObject* DummyCard(GameObject& o, const std::string& title)
{
    Backdrop(&o, colors::kDim);
    GameObject* card = Box(&o, "Card", colors::kCard, {0.5f, 0.5f}, {0, 0}, {900, 420})->gameObject();
    Label(card, "Title", title, 48.0f, colors::kText, {0.5f, 1}, {0, -80}, {820, 70}, true);
    Label(card, "Note", "Development build: a stand-in for the advertisement.", 28.0f, colors::kMuted,
          {0.5f, 1}, {0, -160}, {820, 50});
    return card;
}
} // namespace

ObjectTemplate RewardedDummyPanelTemplate()
{
    return [](GameObject& o)
    {
        GameObject* card = DummyCard(o, "Rewarded video");
        auto* panel = o.AddComponent<DummyRewardedPanel>();
        panel->exitButton =
            TextButton(card, "exitButton", "Exit", colors::kDanger, {0.5f, 0}, {-200, 90}, {320, 72});
        // Mirrors the exit button about the card's centre line: the offsets -200 and 200 lie 400
        // apart, and a width of 320 leaves a gap of 80 between the two.
        panel->rewardedButton =
            TextButton(card, "rewardedButton", "Reward", colors::kSuccess, {0.5f, 0}, {200, 90}, {320, 72});
    };
}

ObjectTemplate IntersitialDummyPanelTemplate()
{
    return [](GameObject& o)
    {
        GameObject* card = DummyCard(o, "Interstitial");
        auto* panel = o.AddComponent<DummyIntersitialPanel>();
        panel->exitButton =
            TextButton(card, "exitButton", "Close", colors::kAccent, {0.5f, 0}, {0, 90}, {320, 72});
    };
}

ObjectTemplate BannerDummyPanelTemplate()
{
    return [](GameObject& o)
    {
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt)
            rt = o.AddComponent<RectTransform>();
        // Anchors from (0,0) to (1,0) with a width delta of 0 stretch the strip across the
        // parent's bottom edge, and the pivot at its own bottom makes the 110 units of height grow
        // upwards.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 0};
        rt->pivot = {0.5f, 0};
        rt->sizeDelta = {0, 110};
        rt->SetAnchoredPosition({0, 0});
        o.AddComponent<Image>()->color = colors::kCard;
        Label(&o, "Text", "Banner (development build)", 32.0f, colors::kText, {0.5f, 0.5f}, {0, 0},
              {1200, 60}, true);
        auto* panel = o.AddComponent<DummyBannerPanel>();
        panel->exitButton = TextButton(&o, "exitButton", "X", colors::kDanger, {1, 0.5f}, {-70, 0}, {80, 80});
    };
}

// The countdown goes only to the house presenter; the dummy panels take no time setting.
void InstallAdScreens(AdManager& manager, float houseAdCountdownSeconds)
{
    manager.rewardedDummyPanel = RewardedDummyPanelTemplate();
    manager.intersitialDummyPanel = IntersitialDummyPanelTemplate();
    manager.bannerDummyPanel = BannerDummyPanelTemplate();
    AdNetwork::Agent().SetPresenter(std::make_shared<HouseAdPresenter>(houseAdCountdownSeconds));
}

} // namespace game
