#include "app/game/GameScene.h"

#include "app/PersistentObjects.h"
#include "app/game/InsightViews.h"
#include "app/game/ScreenBuilders.h"
#include "app/ui/HelpCard.h"
#include "app/ui/Widgets.h"
#include "clock/TimeController.h"
#include "flow/GameEventManager.h"
#include "flow/GameEventManagerData.h"
#include "flow/GameManager.h"
#include "flow/GameOverManager.h"
#include "flow/PastGamesRecorder.h"
#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ui/Graphic.h"
#include "screens/decision/DecisionPanelController.h"
#include "screens/economical/EconomicalPanelController.h"
#include "sim/DataAssets.h"
#include "state/PlayerInfoLoadedListener.h"
#include "state/PlayerInfoSystem.h"
#include "state/PreferenceSaveLoadUtils.h"
#include "state/backend/FakeNetwork.h"
#include "state/world/WorldStatPanelController.h"
#include "state/world/WorldStatViews.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace app
{
using namespace platform;

namespace
{
std::string& PendingNewGame()
{
    static std::string countryId;
    return countryId;
}

// Starts the pending new game the first time the scene finds no stored game.
class PendingNewGameStarter : public Component
{
public:
    std::string countryId;

    void OnEnable() override { listener.Listen(); }
    void Start() override { listener.Listen(); }
    void OnDisable() override { listener.Stop(); }

private:
    void OnLoaded(bool isLoaded)
    {
        if (isLoaded || started || countryId.empty())
            return;
        started = true;
        if (auto* system = game::PlayerInfoSystem::Instance())
        {
            Log::Info("Starting a new game of {}", countryId);
            system->CreateNewPlayerInfo(countryId);
        }
    }

    bool started = false;
    game::PlayerInfoLoadedListener listener{[this](bool isLoaded) { OnLoaded(isLoaded); }};
};

void BuildGameScene(Scene& scene)
{
    EnsurePersistentObjects(scene);
    EndOpeningOnStart(scene);

    // The backend first: the others find it when they start.
    auto* backend = scene.CreateObject("Backend");
    backend->AddComponent<game::PreferenceSaveLoadUtils>();
    backend->AddComponent<game::FakeNetwork>();
    backend->AddComponent<game::PlayerInfoSystem>();

    auto* world = scene.CreateObject("WorldStatPanelController");
    world->AddComponent<game::WorldStatListModel>();
    world->AddComponent<game::WorldStatPanelController>()->countryNames = game::LoadCountryRoster();

    scene.CreateObject("DecisionPanelController")->AddComponent<game::DecisionPanelController>();
    scene.CreateObject("EconomicalPanelController")->AddComponent<game::EconomicalPanelController>();
    scene.CreateObject("TimeController")->AddComponent<game::TimeController>();
    scene.CreateObject("GameManager")->AddComponent<game::GameManager>();
    auto* events = scene.CreateObject("GameEventManager")->AddComponent<game::GameEventManager>();
    if (auto data = game::LoadGameEventManagerData())
        data->ApplyTo(*events);
    auto* gameOver = scene.CreateObject("GameOverManager");
    gameOver->AddComponent<game::GameOverManager>();
    gameOver->AddComponent<game::PastGamesRecorder>();

    if (!PendingNewGame().empty())
    {
        scene.CreateObject("PendingNewGame")->AddComponent<PendingNewGameStarter>()->countryId =
            PendingNewGame();
        PendingNewGame().clear();
    }

    const Theme& theme = Theme::Default();
    GameObject* canvas = MakeCanvas(scene, "MainCanvas", 0);
    canvas->tag = "MainCanvas";
    canvas->AddComponent<HelpKey>();
    GameObject* background = UiObject(canvas, "Background");
    background->GetComponent<RectTransform>()->Stretch();
    auto* backgroundImage = background->AddComponent<Image>();
    backgroundImage->color = theme.background;
    backgroundImage->raycastTarget = false;

    GameSceneContext ctx{scene, canvas, theme};
    BuildManagementScreen(ctx);
    BuildDecisionPanel(ctx);
    BuildEconomicalPanel(ctx);
    BuildWorldStatPanel(ctx);
    BuildInsightPanels(ctx);
    BuildCountrySelection(ctx);
    InstallGameEventPanel(ctx);
    InstallGameOverPanel(ctx);
    BuildCaseMarkers(ctx);
    // After the country selection, whose hiding starts the tutorial of a new game.
    InstallTutorial(ctx);
    InstallAnalytics(ctx);
    InstallDebugMenu(ctx);
}
} // namespace

void RegisterGameScene()
{
    SceneManager::RegisterScene("GameScene", BuildGameScene);
}

void SetPendingNewGame(std::string countryId)
{
    PendingNewGame() = std::move(countryId);
}

} // namespace app
