// GameSceneContext: what the game scene's screen builders share: the scene, its main canvas, the
// theme and the game's logic (what the one assembly built).
#pragma once

#include "app/Theme.h"
#include "flow/GameSceneAssembly.h"

namespace platform
{
class GameObject;
class Scene;
} // namespace platform

namespace app
{

struct GameSceneContext
{
    platform::Scene& scene;
    // The root canvas tagged "MainCanvas"; its children draw in creation order.
    platform::GameObject* mainCanvas;
    const Theme& theme;
    // The logic the screens attach to (each pointer null when the scene was built without it).
    game::GameSceneLogic logic{};
};

} // namespace app
