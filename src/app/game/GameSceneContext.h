// GameSceneContext: what the game scene's screen builders share: the scene, its main canvas and the theme.
#pragma once

#include "app/Theme.h"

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
};

} // namespace app
