// The advertisement test screen as scene data: a "MainCanvas" with the AdTestPanel and, when the
// game has none yet, the ad manager with its screens.
#pragma once

namespace platform
{
class Scene;
}

namespace game
{

class AdTestPanel;

// Builds the screen into the scene; returns its panel.
AdTestPanel* BuildAdTestScreen(platform::Scene& scene);

} // namespace game
