// GameManager: the debug switches of the game scene (time panel test mode, no game over, no
// events, debug logging) and the tool operations (add adm or money, clear the player, force an end).
#pragma once

#include "flow/GameOverRules.h"
#include "platform/core/Singleton.h"
#include "sim/CountryInfoLogSettings.h"

#include <functional>
#include <optional>

namespace game
{

class GameManager : public platform::Singleton<GameManager>
{
public:
    bool timePanelTestMode = false;
    bool disableGameOver = false;
    bool disableEvents = false;
    bool debugMode = false;
    std::optional<CountryInfoLogSettings> logSettings = CountryInfoLogSettings{};

    // Scene configuration: switches the time panel's test mode (the management screen's time
    // panel, when the scene has one).
    std::function<void(bool)> applyTimePanelTestMode;

    // While a game manager lives, the epidemic model's case log asks it: written only in debug
    // mode, with its log settings.
    void Awake() override;
    void OnDestroy() override;

    bool TimePanelTestMode() const { return timePanelTestMode; }
    void TimePanelTestMode(bool value);
    bool DisableGameOver() const { return disableGameOver; }
    // Stores the flag and switches the game over manager off while it is set.
    void DisableGameOver(bool value);
    bool DisableEvents() const { return disableEvents; }
    // Stores the flag and switches the game event manager off while it is set.
    void DisableEvents(bool value);

    void UpdateTimePanelTestMode() { TimePanelTestMode(timePanelTestMode); }
    void UpdateDisableGameOver() { DisableGameOver(disableGameOver); }
    void UpdateDisableEvents() { DisableEvents(disableEvents); }

    void ClearPlayer();
    void AddAdm(float value);
    void AddMoney(float value);
    // Changes the running game so that the next check finds the condition of `reason`.
    void GameOver(GameOverReason reason);

    // True when no game manager exists or its debugMode is set.
    static bool IsDebugMode();
    // The manager's logSettings, or a new default one.
    static CountryInfoLogSettings GetLogSettings();
    // The case log's settings when debug mode is on, none otherwise (the case log's source).
    static const CountryInfoLogSettings* CaseLogSettings();
};

} // namespace game
