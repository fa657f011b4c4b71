// WorldMapColorManager: the colour scale of the world map, from a country's total case count to the
// colour of its step, with each step's legend text.
#pragma once

#include "platform/DataProblem.h"

#include "platform/Math.h"
#include "platform/core/Singleton.h"
#include "state/world/WorldStatViews.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

// One step of the scale: every count from caseValue up to the next step's has this colour.
struct WorldMapColorGraphValuePair
{
    int64_t caseValue = 0;
    platform::Color color = platform::Color::White();
    std::string desc;
};

inline constexpr std::string_view kWorldMapColorDataPath = "Data/WorldMapColorData";

// Reads a colour scale asset ({"worldMapColorToCaseValuePairList": [...]}); none, with one error per
// problem naming the file and member, when it does not read. A scale that does not start at 0 or is
// not ascending is logged and kept.
std::optional<std::vector<WorldMapColorGraphValuePair>> ParseWorldMapColorData(std::string_view text,
                                                                               std::string_view file);
// The same, reporting every problem to `problems` instead of the log.
std::optional<std::vector<WorldMapColorGraphValuePair>>
ParseWorldMapColorData(std::string_view text, platform::DataProblems& problems);

// The colour of the step that holds the value. A value below the first step takes the first
// step's colour (*belowScale set); an empty scale gives white.
platform::Color ColorOfScale(const std::vector<WorldMapColorGraphValuePair>& steps, int64_t caseValue,
                             bool* belowScale = nullptr);

class WorldMapColorManager : public platform::Singleton<WorldMapColorManager>, public IWorldMapColorScale
{
public:
    // Ascending caseValue, the first step at 0. Read from the asset at creation when left empty.
    std::vector<WorldMapColorGraphValuePair> worldMapColorToCaseValuePairList;
    // The asset read at creation.
    std::string dataPath = std::string(kWorldMapColorDataPath);

    void Awake() override;

    platform::Color GetColor(int64_t caseValue) const override;

private:
    mutable bool reportedBelowScale = false;
    mutable bool reportedEmpty = false;
};

} // namespace game
