/*
 * Drives the main menu: it decides from stored preferences whether a game can be continued and
 * leads each button to a scene load or a panel. OnEnable wires the buttons and refreshes the
 * continue button, and OnDisable removes the same listeners. A new game passes an optional
 * confirmation and then the difficulty panel, which is given one action for play and one for
 * close. The stored game is emptied only in the play action, so closing that panel leaves it as it
 * was.
 */
#include "screens/menu/MainMenuController.h"

#include "analytics/AnalyticController.h"
#include "analytics/AnalyticsEventKeys.h"
#include "map/FlagManager.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "screens/menu/SelectDifficultyManager.h"
#include "state/PlayerInfoSystem.h"
#include "state/SaveFormat.h"

namespace game
{
using KelmGames::UI::Panel;

namespace
{
constexpr std::string_view kUserDataKey = "USERDATA";
constexpr std::string_view kVersionKey = "LastPlayerInfoVersion";

bool IsStored(const std::string& value)
{
    // The text "null" counts as nothing stored, just like an empty string.
    return !value.empty() && value != "null";
}
} // namespace

void MainMenuController::Awake()
{
    if (!panel)
        panel = gameObject()->GetComponent<Panel>();
}

bool MainMenuController::IsThereContinue()
{
    auto& prefs = platform::PreferenceStore::Current();
    std::string version = prefs.GetString(kVersionKey);
    // A game stored under another version cannot be continued. This check comes before the stored
    // text is fetched and read.
    if (!IsStored(version) || version != PlayerInfoSystem::PlayerInfoVersion)
        return false;
    std::string saved = prefs.GetString(kUserDataKey);
    if (!IsStored(saved))
        return false;
    // A stored text that does not read as a game would open a game scene with nothing to show.
    return ReadStoredGame(saved).kind == StoredGame::Kind::Game;
}

void MainMenuController::ForceNewGame()
{
    // Emptying the text is enough to make IsThereContinue false, since IsStored rejects it; the
    // stored version stays.
    platform::PreferenceStore::Current().SetString(kUserDataKey, "");
}

void MainMenuController::Start()
{
    ReportScreen(AnalyticsEventKeys::Scene_MainMenu);
}

void MainMenuController::ReportScreen(std::string_view screen)
{
    if (auto* analytics = AnalyticController::Instance())
        analytics->SetCurrentScreen(std::string(screen), std::string(AnalyticsEventKeys::Scene_MainMenu));
}

void MainMenuController::OnEnable()
{
    auto bind = [this](const platform::Ref<KelmGames::UI::KButton>& button, void (MainMenuController::*fn)())
    {
        // The button is kept beside its listener id, so OnDisable can detach from it, or skip it
        // if it no longer exists.
        if (auto* b = button.get())
            wires.push_back({button, b->OnClickEvent.Add([this, fn] { (this->*fn)(); })});
    };
    bind(newGameButton, &MainMenuController::StartNewGame);
    bind(continueButton, &MainMenuController::ContinueLastGame);
    bind(settingsButton, &MainMenuController::ShowSettings);
    bind(achievementsButton, &MainMenuController::ShowAchievements);
    SetupContinueButton();
}

void MainMenuController::OnDisable()
{
    for (auto& w : wires)
        if (auto* b = w.button.get())
            b->OnClickEvent.Remove(w.id);
    wires.clear();
}

void MainMenuController::SetupContinueButton()
{
    auto* button = continueButton.get();
    if (!button)
        return;
    if (!IsThereContinue())
    {
        button->gameObject()->SetActive(false);
        return;
    }
    button->gameObject()->SetActive(true);
    platform::SpritePtr flag;
    if (auto* flags = FlagManager::Instance())
        flag = flags->GetStoredCountryFlag();
    // Without a flag the icon image is hidden.
    button->IconSprite = flag;
    button->SetGraphic();
}

void MainMenuController::ContinueLastGame()
{
    platform::SceneManager::LoadScene(nextSceneName);
}

void MainMenuController::StartNewGame()
{
    // Without a confirmation hook, or without a game that would be lost, the new game opens at
    // once.
    if (confirmNewGame && IsThereContinue())
    {
        // The answer may come after the menu is gone, so the callback holds a Ref and checks it
        // before use.
        confirmNewGame(
            [self = platform::Ref<MainMenuController>(this)]
            {
                if (auto* menu = self.get())
                    menu->OpenNewGame();
            });
        return;
    }
    OpenNewGame();
}

void MainMenuController::OpenNewGame()
{
    HidePanelAnimated();
    auto* difficulty = SelectDifficultyManager::Instance();
    if (!difficulty)
    {
        platform::Log::Warning("MainMenuController: there is no difficulty panel");
        return;
    }
    difficulty->ShowPanelAnimated();
    // The play action captures a copy of the name and calls only static functions, so it does not
    // depend on this menu still existing.
    std::string scene = nextSceneName;
    difficulty->OnPlayAction = [scene]
    {
        // Emptied before the load starts, so the scene being opened does not find the old game.
        ForceNewGame();
        platform::SceneManager::LoadScene(scene);
    };
    platform::Ref<MainMenuController> self(this);
    difficulty->OnCloseAction = [self]
    {
        if (auto* menu = self.get())
            menu->ShowPanelAnimated();
    };
}

// Each call makes a new object under the topmost canvas. The result is null when the template is
// unset or holds no Panel, so a caller has to check it before adding listeners.
Panel* MainMenuController::ShowPanelFrom(const platform::ObjectTemplate& make, const std::string& name)
{
    if (!make)
        return nullptr;
    auto* object = platform::SceneManager::Instantiate(make, GetRootCanvasTransform(), name);
    auto* shown = object->GetComponentInChildren<Panel>(true);
    if (shown)
        shown->ShowPanelAnimated();
    return shown;
}

void MainMenuController::ShowSettings()
{
    ShowPanelFrom(settingsPanelGO, "SettingsPanel");
}

void MainMenuController::ShowAchievements()
{
    Panel* shown = ShowPanelFrom(achievementsPanelGO, "AchievementsPanel");
    if (!shown)
        return;
    // The achievements screen while it shows, the main menu again when it hides.
    shown->OnShowPanel.Add([] { ReportScreen(AnalyticsEventKeys::Scene_MainMenu_Achievements); });
    // Neither listener captures the menu, so the panel may outlive it.
    shown->OnHidePanel.Add([] { ReportScreen(AnalyticsEventKeys::Scene_MainMenu); });
}

platform::GameObject* MainMenuController::GetRootCanvasTransform()
{
    auto* canvas = gameObject()->GetComponentInParent<platform::Canvas>();
    if (!canvas)
    {
        platform::Log::Warning("Error occurred while trying to get root canvas transform of parents. Now "
                               "returning the transform of " +
                               gameObject()->name + " Error message: there is no canvas above the object");
        // The caller still gets a parent, so the panel is created under this object instead of not
        // at all.
        return gameObject();
    }
    // Canvases can be nested; climbing to the one without a parent keeps a new panel from being
    // placed inside an inner canvas.
    while (auto* above = canvas->parentCanvas())
        canvas = above;
    return canvas->gameObject();
}

void MainMenuController::ShowPanelAnimated()
{
    if (auto* p = panel.get())
        p->ShowPanelAnimated();
}

void MainMenuController::HidePanelAnimated()
{
    if (auto* p = panel.get())
        p->HidePanelAnimated();
}

void MainMenuController::ShowPanel()
{
    if (auto* p = panel.get())
        p->ShowPanel();
}

void MainMenuController::HidePanel()
{
    if (auto* p = panel.get())
        p->HidePanel();
}

} // namespace game
