// Scene data of the achievements: the achievements panel of the main menu (cards, description popup)
// and the unlock toast of the persistent achievement manager.
#pragma once

#include "platform/SceneManager.h"

namespace platform
{
class GameObject;
class Scene;
} // namespace platform

namespace app
{

// Sorting order of the toasts' canvas: above every screen and the debug menu, below a full-screen
// advertisement.
inline constexpr int kAchievementToastCanvasOrder = 900;

// Fills an empty object with the achievements panel (it destroys itself when hidden).
void AchievementPanelTemplate(platform::GameObject& root);

// The achievement manager's object in `scene`: a canvas for the toasts with the manager, its toaster
// (given the toast template) and the migration.
void CreateAchievementManager(platform::Scene& scene);

} // namespace app
