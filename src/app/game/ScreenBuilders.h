// The game scene's screens, built by the scene in this order (later ones draw on top).
#pragma once

#include "app/game/GameSceneContext.h"

namespace game
{
class DecisionPanelController;
}

namespace app
{

// The management screen: figures, gauges, silhouette, time panel, decision and economical buttons.
void BuildManagementScreen(GameSceneContext& ctx);
// The decision panel's view over the decision panel controller.
void BuildDecisionPanel(GameSceneContext& ctx);
// The question the decision panel asks before a measure's reopen cost is charged.
void InstallReopenQuestion(GameSceneContext& ctx, game::DecisionPanelController& controller);
// The economical panel's view over the economical panel controller.
void BuildEconomicalPanel(GameSceneContext& ctx);
// The world statistics panel opened from the world button.
void BuildWorldStatPanel(GameSceneContext& ctx);
// The country selection shown while there is no game.
void BuildCountrySelection(GameSceneContext& ctx);
// The template the event manager builds its popup from.
void InstallGameEventPanel(GameSceneContext& ctx);
// The card that says what an event answer did, shown for a few seconds after the answer.
void BuildEventOutcomeToast(GameSceneContext& ctx);
// The template the game over manager builds its popup from.
void InstallGameOverPanel(GameSceneContext& ctx);
// The case markers on the management screen's silhouette.
void BuildCaseMarkers(GameSceneContext& ctx);
// The tutorial of the first game: its manager, tools and the integrator that attaches its trackers.
void InstallTutorial(GameSceneContext& ctx);
// The analytics integrator and the sources it hears (built after every screen it listens to).
void InstallAnalytics(GameSceneContext& ctx);
// The development build's debug menu (F12).
void InstallDebugMenu(GameSceneContext& ctx);
// The components that follow a running game (achievement, analytics and tutorial integrators),
// attached last, once the logic and the screens exist (GameSceneFollowers.cpp).
void AttachGameFollowers(GameSceneContext& ctx);

} // namespace app
