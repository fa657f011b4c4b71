#include "app/PersistentObjects.h"

#include "achievements/AchievementManager.h"
#include "ads/AdManager.h"
#include "ads/AdManagerSetup.h"
#include "ads/ui/AdScreens.h"
#include "analytics/AnalyticController.h"
#include "app/Theme.h"
#include "app/achievements/AchievementViews.h"
#include "app/menu/LanguagePanelView.h"
#include "audio/AudioManager.h"
#include "audio/BackgroundMusicChanger.h"
#include "l10n/LanguageSystem.h"
#include "map/FlagManager.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/core/PoolingSystem.h"
#include "platform/render/Sprite.h"
#include "platform/text/SpriteTable.h"
#include "settings/LanguagePanel.h"
#include "settings/SettingsManager.h"
#include "state/GameOptions.h"
#include "ui/input/TouchAndClickHandlerSystem.h"

#include <string>
#include <utility>

namespace app
{
using namespace platform;

namespace
{
// The flag of each language's home country, for the language cards of the settings panel.
SpritePtr LanguageFlag(const std::string& langKey)
{
    static const std::pair<const char*, const char*> homes[] = {
        {"en", "GBR"}, {"tr", "TUR"}, {"de", "DEU"}, {"es", "ESP"}, {"fr", "FRA"}};
    for (auto& [key, iso] : homes)
    {
        // Keys are compared exactly, including case: "tr" leads to "Flag/TUR" and the file
        // flags/TUR.png under the asset root, while "TR" matches nothing and gives a null sprite.
        if (langKey != key)
            continue;
        std::string name = std::string("Flag/") + iso;
        if (auto s = SpriteTable::Find(name))
            return s;
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->file = Resources::AssetRoot() / "flags" / (std::string(iso) + ".png");
        // Registering the sprite lets the lookup above find it next time, so later calls for the
        // same language share one sprite.
        SpriteTable::Register(name, s);
        return s;
    }
    return nullptr;
}
} // namespace

void EnsurePersistentObjects(Scene& scene)
{
    if (!platform::PoolingSystem::Instance())
        scene.CreateObject("PoolingSystem")->AddComponent<platform::PoolingSystem>();
    if (!game::LanguageSystem::Instance())
    {
        auto* ls = scene.CreateObject("LanguageSystem")->AddComponent<game::LanguageSystem>();
        ls->fontIdPair.Add("NotoSans", Theme::Default().font);
    }
    if (!game::AudioManager::Instance())
        scene.CreateObject("AudioManager")->AddComponent<game::AudioManager>();
    if (!game::GameOptionsManager::Instance())
        scene.CreateObject("GameOptionsManager")->AddComponent<game::GameOptionsManager>();
    if (!game::SettingsManager::Instance())
    {
        auto* settings = scene.CreateObject("SettingsManager")->AddComponent<game::SettingsManager>();
        // Asked on the main menu until the player has chosen a language.
        settings->setLanguagePanel = LanguagePanelTemplate;
    }
    if (!game::FlagManager::Instance())
        scene.CreateObject("FlagManager")->AddComponent<game::FlagManager>();
    if (!game::AchievementManager::Instance())
        CreateAchievementManager(scene);
    if (!game::AdManager::Instance())
    {
        if (auto* ads = game::CreateAdManagerObject(std::make_shared<game::AdModuleData>(), &scene))
            game::InstallAdScreens(*ads);
    }
    if (!KelmGames::UI::TouchAndClickHandlerSystem::Instance())
    {
        GameObject* touch = scene.CreateObject("TouchAndClickHandlerSystem");
        touch->AddComponent<KelmGames::UI::SwipeManager>();
        auto* pinch = touch->AddComponent<KelmGames::UI::MultiTouchManager>();
        // Fingers 200 pixels further apart lower the gesture's zoom level by 1; turns count at full angle.
        pinch->zoomSpeed = 0.5f;
        pinch->rotateSpeed = 1.0f;
        touch->AddComponent<KelmGames::UI::TouchAndClickHandlerSystem>();
    }
    // Analytics come after the options: whether the player has them on is read at once.
    if (!game::AnalyticController::Instance())
        scene.CreateObject("AnalyticController")->AddComponent<game::AnalyticController>();
    // The first-run language panel reports the language it was left with.
    static bool languageReported = false;
    if (!languageReported)
    {
        languageReported = true;
        game::SetLanguagePanel::languageSelected().Add(
            [](const std::string& langKey)
            {
                if (auto* analytics = game::AnalyticController::Instance())
                    analytics->OnLanguageSelected(langKey);
            });
    }
    // The music follows the loaded scene (menu music in the menus, the game loop in the game).
    if (!platform::FindInstance<game::BackgroundMusicChanger>())
    {
        GameObject* music = scene.CreateObject("BackgroundMusicChanger");
        music->AddComponent<game::BackgroundMusicChanger>();
        SceneManager::DontDestroyOnLoad(music);
    }
    game::LanguageCard::flagSource() = LanguageFlag;
}

namespace
{
// Lets clicks and swipes through once the scene's first frame has run (the opening is done).
class SceneOpening : public Component
{
public:
    void Start() override
    {
        if (auto* touch = KelmGames::UI::TouchAndClickHandlerSystem::Instance())
            touch->EnableClickAndSwipeOnCloudsOpen();
    }
};
} // namespace

void EndOpeningOnStart(Scene& scene)
{
    scene.CreateObject("SceneOpening")->AddComponent<SceneOpening>();
}

} // namespace app
