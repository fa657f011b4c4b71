// The game scene's keys: the management screen's (Space, 1/2/3, D, E) and the world statistics
// panel's W. Each is a small component on its screen's root.
#pragma once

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
// (the back key is the management screen's own).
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

} // namespace app
