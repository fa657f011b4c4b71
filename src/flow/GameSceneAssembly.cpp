/*
 * Creates the root objects of a game scene, adds their components and returns pointers to the ones
 * that screens and tools work with. The order of the statements matters: storage and backend come
 * first, then the world table, the rules, the clock and the managers. The returned pointers are
 * raw and own nothing, so they must not outlive the components they point to.
 */
#include "flow/GameSceneAssembly.h"

#include "clock/TimeController.h"
#include "flow/GameClockGate.h"
#include "flow/GameEventManager.h"
#include "flow/GameEventManagerData.h"
#include "flow/GameManager.h"
#include "flow/GameOverManager.h"
#include "flow/PastGamesRecorder.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "sim/DataAssets.h"
#include "state/PlayerInfoSystem.h"
#include "state/PreferenceSaveLoadUtils.h"
#include "state/backend/FakeNetwork.h"
#include "state/rules/DecisionRules.h"
#include "state/rules/EconomicalRules.h"
#include "state/world/WorldStatPanelController.h"
#include "state/world/WorldStatViews.h"

namespace game
{

GameSceneLogic BuildGameSceneLogic(platform::Scene& scene, const GameSceneLogicOptions& options)
{
    GameSceneLogic logic;
    platform::GameObject* backend = scene.CreateObject("Backend");
    logic.storage = backend->AddComponent<PreferenceSaveLoadUtils>();
    logic.backend = backend->AddComponent<FakeNetwork>();
    logic.playerInfo = backend->AddComponent<PlayerInfoSystem>();

    platform::GameObject* world = scene.CreateObject("WorldStatPanelController");
    logic.worldList = world->AddComponent<WorldStatListModel>();
    logic.world = world->AddComponent<WorldStatPanelController>();
    // The test is whether a roster was given, not whether it has entries: an empty list is used as
    // it is and does not bring back the game's own roster.
    logic.world->countryNames = options.roster ? *options.roster : LoadCountryRoster();

    // The rules before the clock and the managers: they hear a new record first.
    logic.decisions = scene.CreateObject("DecisionRules")->AddComponent<DecisionRules>();
    logic.economy = scene.CreateObject("EconomicalRules")->AddComponent<EconomicalRules>();
    logic.clock = scene.CreateObject("TimeController")->AddComponent<TimeController>();
    // Holds the clock while there is no game (the country selection steps no day).
    scene.CreateObject("GameClockGate")->AddComponent<GameClockGate>();
    logic.gameManager = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    logic.events = scene.CreateObject("GameEventManager")->AddComponent<GameEventManager>();
    // When no data can be loaded, the event manager keeps the timing it already has.
    if (auto data = LoadGameEventManagerData())
        data->ApplyTo(*logic.events);
    platform::GameObject* gameOver = scene.CreateObject("GameOverManager");
    // Added before the recorder on the same object. The recorder looks for the manager when it is
    // enabled and again at its start.
    logic.gameOver = gameOver->AddComponent<GameOverManager>();
    // Each finished game joins the past games once the player leaves it.
    gameOver->AddComponent<PastGamesRecorder>();
    // The clock gate and the recorder are not in the result, so callers that need them must find
    // them in the scene.
    return logic;
}

} // namespace game
