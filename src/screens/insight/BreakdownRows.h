// BreakdownRows: the rows of the "why today changed" panel for one figure's breakdown: the day before's
// figure, the day step's part with what it is made of, each action of the day, and today's figure.
#pragma once

#include "screens/insight/TextRows.h"
#include "sim/AdmDecision.h"
#include "state/insight/DayBreakdown.h"

#include <functional>
#include <string>
#include <vector>

namespace game
{

// The panel's title template of a figure ("Why did the total cases change?").
std::string BreakdownTitle(Insight::BreakdownFigure figure);

// The rows of a breakdown; `eventTitle` gives an event's title key by its id (empty when unknown).
std::vector<TextRow> BreakdownRows(const Insight::FigureBreakdown& b,
                                   const std::vector<AdmDecision>& decisions,
                                   const std::function<std::string(const std::string&)>& eventTitle);

// A ratio as a percent with one decimal ("6.8%").
std::string PercentText(float ratio);

} // namespace game
