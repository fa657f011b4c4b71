// WorldMapGraphPanel and GraphColorLine: the world map's colour legend, one line (swatch and the
// step's lowest case count) per step of the world map colour scale.
#pragma once

#include "l10n/KText.h"
#include "platform/Component.h"
#include "platform/SceneManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game
{

struct WorldMapColorGraphValuePair;
class WorldMapColorManager;

class GraphColorLine : public platform::Component
{
public:
    platform::Ref<platform::Text> descValue;
    platform::Ref<platform::Image> colorImage;
};

class WorldMapGraphPanel : public platform::Component
{
public:
    platform::Ref<KText> titleText;
    // Fills a new legend line's object; it must add a GraphColorLine.
    platform::ObjectTemplate graphColorLineTemplate;
    // Where the lines go; none: under the panel itself.
    platform::ObjectRef linesParent;
    // The scale shown; none: the scene's world map colour manager.
    platform::Ref<WorldMapColorManager> colorManager;

    // Builds the legend from the world map colour manager's scale.
    void Start() override;
    // Builds one line per step, in order, under linesParent (or the panel).
    void Build(const std::vector<WorldMapColorGraphValuePair>& steps);

    const std::vector<platform::Ref<GraphColorLine>>& Lines() const { return lines; }

    // A step's case count as the legend shows it: saturated at the int32 bounds, comma format.
    static std::string LegendText(int64_t caseValue);

private:
    std::vector<platform::Ref<GraphColorLine>> lines;
};

} // namespace game
