#include "app/game/GameScene.h"

#include "achievements/AchievementSystemIntegrator.h"
#include "app/PersistentObjects.h"
#include "app/game/GameSceneKeys.h"
#include "app/game/InsightViews.h"
#include "app/game/ScreenBuilders.h"
#include "app/ui/HelpCard.h"
#include "app/ui/Widgets.h"
#include "flow/GameSceneAssembly.h"
#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ui/Graphic.h"
#include "screens/decision/DecisionPanelController.h"
#include "screens/economical/EconomicalPanelController.h"
#include "state/PlayerInfoLoadedListener.h"
#include "state/PlayerInfoSystem.h"

#include <utility>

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
    // Runs on each notice of the listener. countryId is assigned only after AddComponent returns,
    // so a notice before that finds it empty and returns with started still false, leaving the
    // request usable.
    void OnLoaded(bool isLoaded)
    {
        if (isLoaded || started || countryId.empty())
            return;
        // Set before the creation, so a notice raised while the record is being made cannot create
        // a second game.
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

    // The game's logic: the one assembly shared with the headless tool and the play tests.
    game::GameSceneLogic logic = game::BuildGameSceneLogic(scene);
    // The screen sides of the decision and economical panels, over the rules.
    scene.CreateObject("DecisionPanelController")->AddComponent<game::DecisionPanelController>();
    scene.CreateObject("EconomicalPanelController")->AddComponent<game::EconomicalPanelController>();
    // The achievements hear the logic's signals; they sit above it, so the scene adds them here.
    scene.CreateObject("AchievementSystemIntegrator")->AddComponent<game::AchievementSystemIntegrator>();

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

    GameSceneContext ctx{scene, canvas, theme, logic};
    BuildManagementScreen(ctx);
    BuildDecisionPanel(ctx);
    BuildEconomicalPanel(ctx);
    BuildWorldStatPanel(ctx);
    BuildInsightPanels(ctx);
    BuildCountrySelection(ctx);
    InstallGameEventPanel(ctx);
    BuildEventOutcomeToast(ctx);
    InstallGameOverPanel(ctx);
    BuildCaseMarkers(ctx);
    // After the country selection, whose hiding starts the tutorial of a new game.
    InstallTutorial(ctx);
    InstallAnalytics(ctx);
    InstallDebugMenu(ctx);
    // Components that follow the game (GameSceneFollowers.cpp).
    AttachGameFollowers(ctx);
    // The back key, once every screen and popup it closes exists.
    InstallBackKeys(ctx);
}
} // namespace

void RegisterGameScene()
{
    SceneManager::RegisterScene("GameScene", BuildGameScene);
}

void SetPendingNewGame(std::string countryId)
{
    // Must be set before the scene is built, since the build reads it; a second call replaces the
    // first id.
    PendingNewGame() = std::move(countryId);
}

} // namespace app
