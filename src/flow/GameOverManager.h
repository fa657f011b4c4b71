// GameOverManager: checks every new player record for a crash or a completed research, ends the
// game with a GameOverInfo (scored for a win) and announces it.
#pragma once

#include "flow/GameOverRules.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Signal.h"
#include "platform/core/Singleton.h"
#include "sim/CountryCaseInfo.h"
#include "sim/Enums.h"

#include <functional>
#include <optional>
#include <string>

namespace game
{

class PlayerInfoSystem;
struct CountryStats;
struct PandemiSettings;

// The money and hospital figures of an ended game, for the panel that tells the player how it went.
struct GameOverEconomy
{
    float totalMoney = 0.0f;
    // The critical cases the hospitals could take on the last day (capacity × (capacity effect + 1)).
    float effectiveCapacity = 0.0f;
    // The highest critical cases ÷ effective capacity of any day of the game (1 = full).
    float peakHospitalLoad = 0.0f;
    // The daily balance on the last day.
    float balance = 0.0f;

    friend bool operator==(const GameOverEconomy&, const GameOverEconomy&) = default;
};

// A value record: how a game ended.
struct GameOverInfo
{
    GameOverReason reason = GameOverReason::HealthSystemCrashed;
    bool isSuccess = false;
    GameDifficulty difficulty = GameDifficulty::EASY;
    CountryCaseInfo caseInfo;
    float score = 0.0f;
    // What the score of a win is made of (default for a loss).
    GameOverRules::ScoreTerms scoreTerms;
    // The treasury and the hospitals at the end.
    GameOverEconomy economy;

    friend bool operator==(const GameOverInfo&, const GameOverInfo&) = default;
};

using GameOverEvent = platform::Signal<const GameOverInfo&>;
using LateGameOverEvent = platform::Signal<GameOverLateAction>;

// Builds the game over panel under the canvas on the info, sets its opening sound and shows it.
using GameOverPanelTemplate =
    std::function<void(platform::GameObject& canvas, const GameOverInfo& info, const std::string& openSound)>;

class GameOverManager : public platform::Singleton<GameOverManager>
{
public:
    // Scene configuration; no panel is opened while it is empty.
    GameOverPanelTemplate gameOverPanelTemplate;
    GameOverEvent OnGameOver;
    LateGameOverEvent OnLateGameOverActionEvent;

    void OnEnable() override;
    // Subscribes now when the player info system woke after this component.
    void Start() override;
    void OnDisable() override;

    // A new record: queues the check for the next late update.
    void OnPlayerInfoLoaded(bool state);

    // The queued check on the running game (economy, then health system, then research).
    void CheckGameOver();
    // The check on the conditions found: ends the game unless it has already been ended and no
    // record without an end has come since (one panel and one OnGameOver per ended game).
    void CheckGameOver(std::optional<GameOverReason> found);

    // Ends the game on the running game's figures.
    void GameOver(GameOverReason reason);

    // The record of an end: the score for a win (0 for a loss).
    static GameOverInfo MakeGameOverInfo(GameOverReason reason, GameDifficulty difficulty,
                                         const CountryCaseInfo& caseInfo, const CountryStats* stats,
                                         const PandemiSettings* pandemiSettings);
    // The treasury and hospital figures of the running game (zero without a game).
    static GameOverEconomy CurrentEconomy();
    // Opens the panel (when a template and the main canvas exist) and raises OnGameOver.
    void ShowGameOver(const GameOverInfo& info);

    // The score of a win; 0 without stats, spreadDay 100 without pandemic settings.
    static float CalculateScore(GameDifficulty difficulty, const CountryCaseInfo& caseInfo,
                                const CountryStats* stats, const PandemiSettings* pandemiSettings);

    // Whether this game has been ended and not restored since.
    bool IsGameOverShown() const { return gameOverShown; }

private:
    // Subscribes to the player info system when it exists and this is not subscribed yet.
    void Subscribe();

    platform::Ref<PlayerInfoSystem> subscribedTo;
    platform::ListenerId loadedListener = 0;
    bool gameOverShown = false;
};

} // namespace game
