/*
 * Registers the "adtest" scene with a builder that passes the scene straight to
 * game::BuildAdTestScreen.
 */
#include "app/adtest/AdTestScene.h"

#include "ads/ui/AdTestScreen.h"
#include "platform/SceneManager.h"

namespace app
{

void RegisterAdTestScene()
{
    platform::SceneManager::RegisterScene("adtest",
                                          [](platform::Scene& scene) { game::BuildAdTestScreen(scene); });
}

} // namespace app
