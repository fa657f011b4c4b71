/*
 * Creates the scene object that manages the case markers and hands it its explosion rates, a
 * marker template in the theme's danger colour and a way to find the map.
 */
#include "app/game/CaseMarkerLook.h"
#include "app/game/ScreenBuilders.h"
#include "map/points/CountryMapPointManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "screens/management/ManagementPanelController.h"

namespace app
{

void BuildCaseMarkers(GameSceneContext& ctx)
{
    auto* manager =
        ctx.scene.CreateObject("CountryMapPointManager")->AddComponent<game::CountryMapPointManager>();
    // When loading yields nothing, the manager keeps the rates it was constructed with.
    if (auto rates = game::LoadCaseExplosionRates())
        manager->caseExplosionRates = std::move(*rates);
    CaseMarkerStyle style;
    style.color = ctx.theme.danger;
    style.size = 44.0f;
    style.fadeDuration = 1.6f;
    manager->circleTemplate = MakeCaseMarkerTemplate(style);
    // The markers sit on the management screen's silhouette, found when the manager starts.
    manager->countryMapSource = []() -> platform::VectorImage*
    {
        // Looked up at call time, and null when no management screen exists.
        auto* screen = game::ManagementPanelController::Instance();
        return screen ? screen->countryMap.get() : nullptr;
    };
}

} // namespace app
