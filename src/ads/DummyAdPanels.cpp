#include "ads/DummyAdPanels.h"

#include "platform/GameObject.h"

namespace game
{

void DummyAdPanel::Awake()
{
    // Bound first, so that the panel closes whatever the callers' actions do.
    exitButton.AddBound([this] { Close(); });
}

void DummyAdPanel::OnExit(AdAction action)
{
    if (action)
        exitButton.Add(std::move(action));
}

void DummyAdPanel::PressExit() { exitButton.Raise(); }

void DummyAdPanel::Close()
{
    if (gameObject() && !gameObject()->IsDestroyed())
        platform::Destroy(gameObject());
}

void DummyRewardedPanel::Awake()
{
    DummyAdPanel::Awake();
    rewardedButton.AddBound([this] { Close(); });
}

void DummyRewardedPanel::OnRewarded(AdAction action)
{
    if (action)
        rewardedButton.Add(std::move(action));
}

void DummyRewardedPanel::PressRewarded() { rewardedButton.Raise(); }

} // namespace game
