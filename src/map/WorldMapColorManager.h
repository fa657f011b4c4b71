// WorldMapColorManager: the colour scale of the world map, from a country's total case count to the
// colour of its step, with each step's legend text.
#pragma once

#include "platform/DataProblem.h"

#include "platform/Math.h"
#include "platform/Signal.h"
#include "platform/core/Singleton.h"
#include "state/GameOptions.h"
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
std::optional<std::vector<WorldMapColorGraphValuePair>>
ParseWorldMapColorData(std::string_view text, std::string_view file,
                       std::string_view listName = "worldMapColorToCaseValuePairList");
// The same, reporting every problem to `problems` instead of the log.
std::optional<std::vector<WorldMapColorGraphValuePair>>
ParseWorldMapColorData(std::string_view text, platform::DataProblems& problems,
                       std::string_view listName = "worldMapColorToCaseValuePairList");
// The asset's list of a palette: "worldMapColorToCaseValuePairList" (reds) or
// "cividisColorToCaseValuePairList".
std::string_view CasePaletteListName(CasePalette palette);

// The colour of the step that holds the value. A value below the first step takes the first
// step's colour (*belowScale set); an empty scale gives white.
platform::Color ColorOfScale(const std::vector<WorldMapColorGraphValuePair>& steps, int64_t caseValue,
                             bool* belowScale = nullptr);

class WorldMapColorManager : public platform::Singleton<WorldMapColorManager>, public IWorldMapColorScale
{
public:
    // Ascending caseValue, the first step at 0. Read from the asset at creation when left empty: the
    // list of the palette the game options choose, read again when the player picks another.
    std::vector<WorldMapColorGraphValuePair> worldMapColorToCaseValuePairList;
    // The asset read at creation.
    std::string dataPath = std::string(kWorldMapColorDataPath);
    // Raised when the steps were read again for another palette (tinted views colour themselves again).
    platform::Signal<> OnScaleChanged;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Reads the palette's steps from the asset (the reds when the asset has no such list).
    void LoadPalette(CasePalette palette);

    platform::Color GetColor(int64_t caseValue) const override;

private:
    std::optional<CasePalette> loadedPalette;
    platform::Ref<GameOptionsManager> optionsSource;
    platform::ListenerId optionsListener = 0;
    mutable bool reportedBelowScale = false;
    mutable bool reportedEmpty = false;
};

} // namespace game
