// The game scene's insight views: the history chart maker, the history panel, the breakdown and event log
// panels, and their places on the management screen (the centre chart, the buttons, the figures' clicks).
#pragma once

#include "app/game/GameSceneContext.h"

#include <string>

namespace platform
{
class GameObject;
}

namespace game
{
class HistoryChart;
class HistoryPanelController;
} // namespace game

namespace app
{

// A chart of the history series at (x, y) of the parent's top left, with its value and day labels and, when
// asked, the line and card of the day under the pointer.
game::HistoryChart* MakeHistoryChart(platform::GameObject* parent, const std::string& name, float x, float y,
                                     float width, float height, int valueLabels, int dayLabels,
                                     bool withHover, float textSize);
// The history and forecast panel.
game::HistoryPanelController* BuildHistoryPanel(GameSceneContext& ctx);
// The history, breakdown and event log panels, the centre chart and the buttons and keys that open them.
void BuildInsightPanels(GameSceneContext& ctx);

} // namespace app
