/*
 * Builds the map's colour legend at start, from the assigned colour manager or, without one, the
 * scene's instance. Each step of the scale becomes an object made from the template, which gets
 * the step's count and colour and is kept in lines. Without a manager or a template no line is
 * built.
 */
#include "screens/worldstat/WorldMapGraphPanel.h"
#include "platform/core/NumberFormat.h"

#include "map/WorldMapColorManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/core/Utilities.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>

namespace game
{

std::string WorldMapGraphPanel::LegendText(int64_t caseValue)
{
    // The scale's counts are 64-bit; a step beyond the int32 range shows the bound instead of a
    // wrapped (negative) number.
    int64_t clamped = std::clamp<int64_t>(caseValue, std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max());
    // A step of 3,000,000,000 is shown as 2,147,483,647; after the clamp the cast loses nothing.
    return platform::NumberToken(static_cast<int32_t>(clamped));
}

void WorldMapGraphPanel::Start()
{
    if (auto* colors = colorManager ? colorManager.get() : WorldMapColorManager::Instance())
        Build(colors->worldMapColorToCaseValuePairList);
}

// Lines are added after those already built; a call does not replace an earlier legend.
void WorldMapGraphPanel::Build(const std::vector<WorldMapColorGraphValuePair>& steps)
{
    if (!graphColorLineTemplate)
        return;
    platform::GameObject* parent = linesParent ? linesParent.get() : gameObject();
    for (size_t i = 0; i < steps.size(); ++i)
    {
        platform::GameObject* object = platform::SceneManager::Instantiate(
            graphColorLineTemplate, parent, fmt::format("GraphColorLine{}", i));
        auto* line = object ? object->GetComponent<GraphColorLine>() : nullptr;
        if (!line)
        {
            // The same template serves each step, so the first failure ends the build. The
            // unusable object is destroyed, while lines already made stay.
            platform::Log::Error("WorldMapGraphPanel: the legend line template made no GraphColorLine");
            if (object)
                platform::DestroyImmediate(object);
            return;
        }
        if (auto* desc = line->descValue.get())
            desc->SetTemplate(LegendText(steps[i].caseValue));
        if (auto* image = line->colorImage.get())
            image->color = steps[i].color;
        lines.emplace_back(line);
    }
}

} // namespace game
