// AchievementSystemIntegrator: a component of the game scene that listens to the game's signals (player
// record, date and decision switches from the player info system, events, game over) and writes the
// achievement properties; the engine decides what unlocks.
#pragma once

#include "flow/GameOverManager.h"
#include "platform/Component.h"
#include "sim/CountryCaseInfo.h"
#include "sim/GameEvent.h"
#include "sim/KDateTime.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game
{

class AchievementManager;

class AchievementSystemIntegrator : public platform::Component
{
public:
    // The first date that DateGreaterThan2021Jan1 counts.
    static constexpr std::string_view kDateThreshold = "01-01-2021";
    static constexpr std::string_view kCurfewDecisionId = "dec08";
    static constexpr std::string_view kHospitalEscapeEventId = "event04";

    void OnEnable() override;
    // Subscribes to the sources that woke after this component.
    void Start() override;
    void OnDisable() override;

    // The handlers, each writing its properties in order (nothing without an achievement manager).
    // A new player record (true) or a cleared one (false: every property is reset).
    void OnPlayerInfoLoaded(bool isLoaded);
    // The same with the selected country's last case record given.
    void RecordCaseInfo(const CountryCaseInfo& lastCaseInfo);
    void OnDateChanged(const KDateTime& date);
    // The same with the selected country's last case day given.
    void RecordDate(const KDateTime& date, int32_t lastCaseDay);
    // A decision was switched on or off.
    void OnDecisionStateChanged(const std::string& decisionId);
    void OnGameEventShowed(const GameEvent& event);
    void OnGameOver(const GameOverInfo& info);

private:
    void Subscribe();
    void Unsubscribe();
    // One subscription: removed on disable while its source is alive.
    struct Wire
    {
        std::weak_ptr<void> source;
        std::function<void()> remove;
        const void* key = nullptr;
    };
    bool IsWired(const void* key) const;
    std::vector<Wire> wires;
};

} // namespace game
