/*
 * Ties the dummy panels' buttons to closing the panel and adds the callers' actions to the same
 * clicks.
 */
#include "ads/DummyAdPanels.h"

#include "platform/GameObject.h"

namespace game
{

void DummyAdPanel::Awake()
{
    CloseOn(exitButton.get());
}

void DummyAdPanel::CloseOn(platform::Button* button)
{
    // Bound first, so that the panel closes whatever the callers' actions do.
    if (button)
        button->onClick.AddBound([this] { Close(); });
}

void DummyAdPanel::OnExit(AdAction action)
{
    // A missing button or an empty action is ignored, so nothing empty is ever called on a click.
    if (auto* button = exitButton.get(); button && action)
        button->onClick.Add(std::move(action));
}

void DummyAdPanel::Close()
{
    // Keeps a repeated press from destroying the object twice.
    if (gameObject() && !gameObject()->IsDestroyed())
        platform::Destroy(gameObject());
}

void DummyRewardedPanel::Awake()
{
    DummyAdPanel::Awake();
    CloseOn(rewardedButton.get());
}

void DummyRewardedPanel::OnRewarded(AdAction action)
{
    if (auto* button = rewardedButton.get(); button && action)
        button->onClick.Add(std::move(action));
}

} // namespace game
