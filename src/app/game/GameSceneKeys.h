// The game scene's keys: the management screen's (Space, 1/2/3, D, E), the world statistics
// panel's W, and the scene's part of the one back-key rule. Each key
// is a small component on its screen's root.
#pragma once

#include "app/game/GameSceneContext.h"
#include "platform/Component.h"
#include "ui/Panel.h"

namespace game
{
class ManagementPanelController;
class TimePanel;
class WorldStatPanelController;
} // namespace game

namespace app
{

// Space pauses and resumes, 1/2/3 pick a speed, D and E open the decision and economical panels
// (the back key goes through the scene's back-key router, InstallBackKeys).
class ManagementKeys : public platform::Component
{
public:
    platform::Ref<game::ManagementPanelController> screen;
    platform::Ref<game::TimePanel> timePanel;

    void Update() override;
};

// W opens the world statistics panel and closes it again.
class WorldStatHotkey : public platform::Component
{
public:
    platform::Ref<game::WorldStatPanelController> table;

    void Update() override;
};

// The back key in the game scene, one rule with every other screen: a router on the main canvas; the
// decision panel and its detail, the economy and the world statistics close with the key while they
// are the topmost popup (the other popups have targets of their own: help, pause card, settings,
// history, breakdown, event log); with none open, the management screen shows the pause card. An
// event and the game over popup keep the key. Call it once every screen is built.
void InstallBackKeys(GameSceneContext& ctx);

} // namespace app
