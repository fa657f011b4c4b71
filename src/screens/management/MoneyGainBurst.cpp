/*
 * Starts a coin burst when a money action follows a rise in the recorded money, and makes the
 * money figure punch when coins land. OnLoaded keeps the last two amounts, and the action signals
 * only compare them, so a gain counts only if its record was loaded before the signal came. Start
 * repeats the subscription for sources that were not there in OnEnable.
 */
#include "screens/management/MoneyGainBurst.h"

#include "platform/GameObject.h"
#include "state/GameOptions.h"

namespace game
{
using namespace platform;

void MoneyGainBurst::OnEnable()
{
    listener.Listen();
    Subscribe();
}

void MoneyGainBurst::Start()
{
    listener.Listen();
    Subscribe();
}

void MoneyGainBurst::Subscribe()
{
    // The stored reference doubles as the guard against subscribing twice; OnDisable empties it.
    if (!system)
        if (auto* s = PlayerInfoSystem::Instance())
        {
            system = s;
            exchangeId = s->OnExchange.Add([this](ExchangeType) { OnMoneyAction(); });
            eventId = s->OnGameEventRecordAdded.Add([this](const GE_Record&) { OnMoneyAction(); });
            for (Signal<>* signal :
                 {&s->OnVaccineResearch, &s->OnHealthCareCapacityUpgrade, &s->OnRecoveryLevelUpgrade})
                plain.emplace_back(signal, signal->Add([this] { OnMoneyAction(); }));
        }
    if (!wiredEffect)
        if (auto* e = effect.get())
        {
            wiredEffect = e;
            coinId = e->onParticleCollisionEvent.Add([this] { OnCoinArrived(); });
        }
}

void MoneyGainBurst::OnDisable()
{
    listener.Stop();
    // The pointers in plain lead into this system, so they are used only while it still exists.
    if (auto* s = system.get())
    {
        s->OnExchange.Remove(exchangeId);
        s->OnGameEventRecordAdded.Remove(eventId);
        for (auto& [signal, id] : plain)
            signal->Remove(id);
    }
    plain.clear();
    system = {};
    if (auto* e = wiredEffect.get())
        e->onParticleCollisionEvent.Remove(coinId);
    wiredEffect = {};
}

void MoneyGainBurst::OnLoaded(bool isLoaded)
{
    auto* s = PlayerInfoSystem::Instance();
    if (!isLoaded || !s || !s->IsLoaded())
    {
        hasRecord = false;
        return;
    }
    float money = 0.0f;
    try
    {
        money = s->LastEconomicalInfo().totalMoney;
    }
    catch (const std::exception&)
    {
        hasRecord = false;
        return;
    }
    // The first record is its own predecessor, giving a gain of 0. After 100 and then 150 the gain
    // is 50.
    previousMoney = hasRecord ? currentMoney : money;
    currentMoney = money;
    hasRecord = true;
}

void MoneyGainBurst::OnMoneyAction()
{
    if (!hasRecord || currentMoney - previousMoney < minimumGain || GameOptionsManager::ReducedMotion())
        return;
    if (auto* e = effect.get())
    {
        ++bursts;
        e->Scatter();
    }
}

void MoneyGainBurst::OnCoinArrived()
{
    auto* figure = moneyFigure.get();
    // Coins that land during a running punch are ignored, so punches do not stack and each starts
    // from the figure's resting scale.
    if (!figure || punch.IsPlaying())
        return;
    Ref<RectTransform> ref(figure);
    punch = Tween::Punch(
                [ref] {
                    return ref ? ref->localScale : Vector3{1, 1, 1};
                },
                [ref](Vector3 s)
                {
                    if (auto* r = ref.get())
                        r->localScale = s;
                },
                {0.12f, 0.12f, 0.0f}, 0.25f, 4, 0.5f)
                .SetLink(this);
}

} // namespace game
