#include "app/splash/SplashScene.h"

#include "app/PersistentObjects.h"
#include "app/Theme.h"
#include "app/ui/Widgets.h"
#include "platform/Component.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace app
{
using namespace platform;

namespace
{
// Loads the main menu after a short wait.
class SplashTimer : public Component
{
public:
    float seconds = 1.0f;
    void Update() override
    {
        seconds -= Time::unscaledDeltaTime();
        if (seconds <= 0.0f && !loading)
        {
            loading = true;
            SceneManager::LoadScene("MainMenuScene");
        }
    }

private:
    bool loading = false;
};

void BuildSplashScene(Scene& scene)
{
    EnsurePersistentObjects(scene);
    const Theme& t = Theme::Default();
    GameObject* canvas = MakeCanvas(scene, "SplashCanvas");
    MakeLabel(canvas, "Title", "Outbreak Governor", t.titleSize, t.text, true, TextAnchor::MiddleCenter);
    canvas->AddComponent<SplashTimer>();
}
} // namespace

void RegisterSplashScene()
{
    SceneManager::RegisterScene("SplashScene", BuildSplashScene);
}

} // namespace app
