// PastGamesRecorder: writes the record of a finished game into the past games once, when the player
// leaves the ended game for the main menu (a win, or a loss that is not taken back by a step back).
#pragma once

#include "flow/GameOverManager.h"
#include "platform/Component.h"

#include <optional>

namespace game
{

class PastGamesRecorder : public platform::Component
{
public:
    void OnEnable() override;
    // Subscribes now when the game over manager woke after this component.
    void Start() override;
    void OnDisable() override;

    // Whether the ended game has been recorded.
    bool IsRecorded() const { return recorded; }

private:
    void Subscribe();
    void OnGameOver(const GameOverInfo& info);
    void OnLateAction(GameOverLateAction action);

    platform::Ref<GameOverManager> subscribedTo;
    platform::ListenerId overListener = 0;
    platform::ListenerId lateListener = 0;
    std::optional<GameOverInfo> ended;
    bool recorded = false;
};

} // namespace game
