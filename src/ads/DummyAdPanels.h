// The dummy advertisement panels of a development build: a panel with an exit button (and, for
// rewarded videos, a rewarded button) that closes itself when either is pressed.
#pragma once

#include "ads/AdTypes.h"
#include "platform/Component.h"
#include "platform/ui/Selectable.h"

namespace game
{

class DummyAdPanel : public platform::Component
{
public:
    platform::Ref<platform::Button> exitButton;

    // Adds the action to the exit button's clicks.
    void OnExit(AdAction action);
    // Whether every button the panel needs is there.
    virtual bool IsComplete() const { return static_cast<bool>(exitButton); }

    void Awake() override;

protected:
    void Close();
    void CloseOn(platform::Button* button);
};

class DummyRewardedPanel : public DummyAdPanel
{
public:
    platform::Ref<platform::Button> rewardedButton;

    // Adds the action to the rewarded button's clicks.
    void OnRewarded(AdAction action);
    bool IsComplete() const override { return exitButton && rewardedButton; }

    void Awake() override;
};

class DummyIntersitialPanel : public DummyAdPanel
{
public:
    void OnClosed(AdAction action) { OnExit(std::move(action)); }
};

class DummyBannerPanel : public DummyAdPanel
{
};

} // namespace game
