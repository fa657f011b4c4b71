// MainMenuController: the main menu: new game (through the difficulty panel), continue with the last
// country's flag, settings and achievements.
#pragma once

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Signal.h"
#include "platform/core/Singleton.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

class MainMenuController : public platform::Singleton<MainMenuController>
{
public:
    platform::Ref<KelmGames::UI::KButton> newGameButton;
    platform::Ref<KelmGames::UI::KButton> continueButton;
    platform::Ref<KelmGames::UI::KButton> settingsButton;
    platform::Ref<KelmGames::UI::KButton> achievementsButton;
    platform::ObjectTemplate achievementsPanelGO;
    platform::ObjectTemplate settingsPanelGO;
    std::string nextSceneName = "GameScene";
    // The panel on the same object (taken at creation when unset).
    platform::Ref<KelmGames::UI::Panel> panel;
    // Asked before a new game replaces a saved one; it runs the given action when the player agrees.
    // Unset: the new game starts without asking.
    std::function<void(std::function<void()> proceed)> confirmNewGame;

    void Awake() override;
    // Reports the main menu screen to analytics.
    void Start() override;
    // Binds the four buttons and shows or hides the continue button.
    void OnEnable() override;
    void OnDisable() override;

    // A saved game of the current format exists and reads as a game.
    static bool IsThereContinue();
    // Clears the saved game, so that the game scene starts a new one.
    static void ForceNewGame();

    void StartNewGame();
    void ContinueLastGame();
    void ShowSettings();
    void ShowAchievements();
    // Shows the continue button with the last country's flag, or hides it.
    void SetupContinueButton();

    void ShowPanelAnimated();
    void HidePanelAnimated();
    void ShowPanel();
    void HidePanel();
    // The root canvas above the menu; the menu's own object when there is none.
    platform::GameObject* GetRootCanvasTransform();

private:
    void OpenNewGame();
    static void ReportScreen(std::string_view screen);
    KelmGames::UI::Panel* ShowPanelFrom(const platform::ObjectTemplate& make, const std::string& name);
    struct Wire
    {
        platform::Ref<KelmGames::UI::KButton> button;
        platform::ListenerId id = 0;
    };
    std::vector<Wire> wires;
};

} // namespace game
