// GameEventManager: once per change of the game date, decides whether a random game event is
// due, draws its kind from the weight table of the day and shows one eligible event of that kind.
#pragma once

#include "flow/GameEventRules.h"
#include "platform/GameObject.h"
#include "platform/Signal.h"
#include "platform/core/Singleton.h"
#include "sim/GameEvent.h"
#include "sim/KDateTime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game
{

class PlayerInfoSystem;

// A signal carrying the event that was just shown.
using GE_Event = platform::Signal<const GameEvent&>;

// Builds a game event panel under the canvas, sets its model to the event and shows it animated.
using GameEventPanelTemplate = std::function<void(platform::GameObject& canvas, const GameEvent& event)>;

// What the due check and the pick read from the running game.
struct GameEventContext
{
    bool isGameOver = false;
    std::optional<KDateTime> lastEventDate;     // date of the last answered event
    KDateTime date;                             // the current game date
    std::optional<KDateTime> epidemicStartDate; // the selected country's start date
    int32_t caseDay = 0;                        // day of the selected country's latest case record
    int32_t vaccineResearchMinDay = 0;
    std::function<bool(const std::string&)> isGameEventShowBefore;
};

class GameEventManager : public platform::Singleton<GameEventManager>
{
public:
    // Scene configuration; no panel is opened while it is empty.
    GameEventPanelTemplate eventPanelTemplate;
    int32_t firstEventInterval = 15;
    int32_t eventIntervalDay = 3;
    std::vector<float> eventChanses{0.5f, 0.5f, 0.0f};
    std::vector<EventChansesDayPair> eventChansesDayPair;
    GE_Event OnGameEventShowed;
    std::vector<GameEvent> events;
    int32_t day = 0;

    void Awake() override;
    void OnEnable() override;
    // Subscribes now when the player info system woke after this component.
    void Start() override;
    void OnDisable() override;

    void OnDateChanged(const KDateTime& date);

    // The daily check and draw, on the running game.
    void ShakeEvent();
    // The same on explicit facts.
    void ShakeEvent(const GameEventContext& context);

    bool IsShowEvent();
    bool IsShowEvent(const GameEventContext& context);

    // Refreshes day and eventChanses from the table in force on caseDay; false when the table
    // list is empty (then no event is ever shown).
    bool UpdateEventChansesPair(int32_t caseDay);

    // One eligible event of the list, drawn with replacement; none when no event is eligible.
    std::optional<GameEvent> ReturnRandomEvent(const std::vector<GameEvent>& list,
                                               const GameEventContext& context);

    // Opens the panel on the event (when a template and the main canvas exist), then raises
    // OnGameEventShowed.
    void ShowEvent(const GameEvent& nextEvent);
    // The first event with this id, shown as above; nothing when there is none.
    void ShowEvent(const std::string& evId);

    // The first event with this id, or none.
    const GameEvent* GetEventById(const std::string& id) const;

    // Whether any answer of the event changes the vaccine research.
    static bool IsVaccineResearchEvent(const GameEvent& event);

    // The facts of the running game from the player info system; none when it is absent or no
    // game is loaded.
    static std::optional<GameEventContext> CurrentContext();

private:
    // Subscribes to the player info system when it exists and this is not subscribed yet.
    void Subscribe();

    platform::Ref<PlayerInfoSystem> subscribedTo;
    platform::ListenerId dateListener = 0;
};

} // namespace game
