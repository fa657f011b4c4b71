// GameSceneAssembly: the one assembly of a game scene's logic: the storage and the backend, the
// player info system, the world case table, the decision and economy rules, the day clock, the game
// manager, the event manager with the shipped event timing and the game over manager, all from the
// data folder. The window's game scene, "outbreak-tool autoplay" and the play tests build their
// game through it; screens attach their views to what it returns.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform
{
class Scene;
} // namespace platform

namespace game
{

class DecisionRules;
class EconomicalRules;
class FakeNetwork;
class GameEventManager;
class GameManager;
class GameOverManager;
class PlayerInfoSystem;
class PreferenceSaveLoadUtils;
class TimeController;
class WorldStatListModel;
class WorldStatPanelController;

struct GameSceneLogicOptions
{
    // The asset names of the world case table's countries; none: the game's roster ("Data/CountryRoster").
    std::optional<std::vector<std::string>> roster;
};

// What the assembly built, each on a root object of the scene named as below.
struct GameSceneLogic
{
    PreferenceSaveLoadUtils* storage = nullptr; // "Backend"
    FakeNetwork* backend = nullptr;             // "Backend"
    PlayerInfoSystem* playerInfo = nullptr;     // "Backend"
    WorldStatListModel* worldList = nullptr;    // "WorldStatPanelController"
    WorldStatPanelController* world = nullptr;  // "WorldStatPanelController"
    DecisionRules* decisions = nullptr;         // "DecisionRules"
    EconomicalRules* economy = nullptr;         // "EconomicalRules"
    TimeController* clock = nullptr;            // "TimeController"
    GameManager* gameManager = nullptr;         // "GameManager"
    GameEventManager* events = nullptr;         // "GameEventManager"
    GameOverManager* gameOver = nullptr;        // "GameOverManager"
};

// Builds the logic into the scene (call it from the scene's builder, before any view). The backend
// object comes first, so the others find it when they start.
GameSceneLogic BuildGameSceneLogic(platform::Scene& scene, const GameSceneLogicOptions& options = {});

} // namespace game
