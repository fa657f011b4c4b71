#include "screens/menu/MainMenuController.h"

#include "analytics/AnalyticController.h"
#include "analytics/AnalyticsEventKeys.h"
#include "map/FlagManager.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "screens/menu/SelectDifficultyManager.h"
#include "state/PlayerInfoSystem.h"
#include "state/PreferenceSaveLoadUtils.h"

namespace game
{
using KelmGames::UI::Panel;

namespace
{
constexpr std::string_view kVersionKey = "LastPlayerInfoVersion";

bool IsStored(const std::string& value)
{
    return !value.empty() && value != "null";
}
} // namespace

void MainMenuController::Awake()
{
    if (!panel)
        panel = gameObject()->GetComponent<Panel>();
}

namespace
{
// The continue offer: a game of the current format that can be continued.
bool CanContinue(const StoredGameCheck& stored)
{
    std::string version = platform::PreferenceStore::Current().GetString(kVersionKey);
    return IsStored(version) && version == PlayerInfoSystem::PlayerInfoVersion &&
           stored.kind == StoredGameCheck::Kind::Playable;
}
} // namespace

bool MainMenuController::IsThereContinue()
{
    return CanContinue(CheckTheStoredGame());
}

void MainMenuController::ForceNewGame()
{
    PreferenceSaveLoadUtils::ClearStoredGame();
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
        if (auto* b = button.get())
            wires.push_back({button, b->OnClickEvent.Add([this, fn] { (this->*fn)(); })});
    };
    bind(newGameButton, &MainMenuController::StartNewGame);
    bind(continueButton, &MainMenuController::ContinueLastGame);
    bind(settingsButton, &MainMenuController::ShowSettings);
    bind(achievementsButton, &MainMenuController::ShowAchievements);
    // One reading of the stored game serves the continue button, the card and the new game's question.
    stored = CheckTheStoredGame();
    if (stored.kind == StoredGameCheck::Kind::Kept)
    {
        platform::Log::Warning("The stored game cannot be continued and is kept as it is: {}",
                               stored.technical);
        if (showKeptGame)
            showKeptGame(stored);
    }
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
    if (!CanContinue(stored))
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
    // Whatever is stored (a game of another version, one that cannot be continued) is asked about.
    if (confirmNewGame && stored.kind != StoredGameCheck::Kind::NoGame)
    {
        confirmNewGame(
            [self = platform::Ref<MainMenuController>(this)]
            {
                if (auto* menu = self.get())
                    menu->OpenNewGame();
            },
            stored.kind == StoredGameCheck::Kind::Kept);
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
    std::string scene = nextSceneName;
    difficulty->OnPlayAction = [scene]
    {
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
        return gameObject();
    }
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
