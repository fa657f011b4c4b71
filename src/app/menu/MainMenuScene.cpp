#include "app/menu/MainMenuScene.h"

#include "app/PersistentObjects.h"
#include "app/Theme.h"
#include "app/ui/Widgets.h"
#include "platform/SceneManager.h"

namespace app
{
using namespace platform;

namespace
{
void BuildMainMenuScene(Scene& scene)
{
    EnsurePersistentObjects(scene);
    const Theme& t = Theme::Default();
    GameObject* canvas = MakeCanvas(scene, "MainMenuCanvas");
    MakeLabel(canvas, "Title", "Outbreak Governor", t.titleSize, t.text, true, TextAnchor::MiddleCenter);
}
} // namespace

void RegisterMainMenuScene()
{
    SceneManager::RegisterScene("MainMenuScene", BuildMainMenuScene);
}

} // namespace app
