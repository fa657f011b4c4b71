// MoneyGainBurst: plays the coin burst to the money figure when money was gained by an upgrade, an
// exchange or an event answer (not by the day's balance), and punches the figure as each coin arrives.
// Reduced motion: no burst.
#pragma once

#include "platform/Component.h"
#include "platform/tween/Tween.h"
#include "state/PlayerInfoLoadedListener.h"
#include "ui/KScatterGoldEffect.h"

namespace game
{

class MoneyGainBurst : public platform::Component
{
public:
    platform::Ref<KelmGames::UI::KScatterGoldEffect> effect;
    // Punched as coins arrive (the money figure).
    platform::Ref<platform::RectTransform> moneyFigure;
    // Money gained below this is no burst.
    float minimumGain = 1.0f;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The money of the record before the last one and of the last one.
    float previousMoney = 0.0f;
    float currentMoney = 0.0f;
    // Plays the burst when the last record has more money than the one before.
    void OnMoneyAction();
    int bursts = 0;

private:
    void Subscribe();
    void OnLoaded(bool isLoaded);
    void OnCoinArrived();
    PlayerInfoLoadedListener listener{[this](bool isLoaded) { OnLoaded(isLoaded); }};
    platform::Ref<PlayerInfoSystem> system;
    std::vector<std::pair<platform::Signal<>*, platform::ListenerId>> plain;
    platform::ListenerId exchangeId = 0, eventId = 0, coinId = 0;
    platform::Ref<KelmGames::UI::KScatterGoldEffect> wiredEffect;
    platform::Tween punch;
    bool hasRecord = false;
};

} // namespace game
