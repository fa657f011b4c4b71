// The tutorial step-data asset: its JSON form ({"steps":[{"tutorialId", "toolInfos":[{"toolType",
// "position", "text"}], "mask", "delay"}]}), read like every other data asset under "Data".
#pragma once

#include "sim/DataAssetParser.h"
#include "tutorials/TutorialTypes.h"

#include <optional>

namespace game
{

inline constexpr std::string_view kTutorialStepDataPath = "Data/TutorialStepData";

template <> std::string_view DataAssetRootMember<TutorialStepData>();
template <> DataAssetResult<TutorialStepData> ParseDataAsset(std::string_view text, std::string_view file);

// The first step-data asset under "Data"; none (logged) when there is none or it is unusable.
std::optional<TutorialStepData> LoadTutorialStepData();

} // namespace game
