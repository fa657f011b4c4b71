// The dummy advertisement panels of a development build: a panel with an exit button (and, for
// rewarded videos, a rewarded button) that closes itself when either is pressed.
#pragma once

#include "ads/AdTypes.h"
#include "platform/Component.h"
#include "platform/Signal.h"

namespace game
{

class DummyAdPanel : public platform::Component
{
public:
    // The exit button's clicks.
    platform::Signal<> exitButton;

    void OnExit(AdAction action);
    // What a click on the exit button does: its actions run, then the panel goes.
    void PressExit();

    void Awake() override;

protected:
    void Close();
};

class DummyRewardedPanel : public DummyAdPanel
{
public:
    platform::Signal<> rewardedButton;

    void OnRewarded(AdAction action);
    void PressRewarded();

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
