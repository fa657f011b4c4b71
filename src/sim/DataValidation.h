// Whole-data validation: loads every simulation data asset under the data folder and checks each
// one and the links between them (decision ids, unique country ids, the assets the game needs).
#pragma once

#include "sim/DataAssetParser.h"

#include <string>
#include <vector>

namespace game
{

struct DataValidationReport
{
    int assetsChecked = 0; // simulation assets found (by their top-level member)
    int filesSkipped = 0;  // JSON files of other kinds, left to their owners
    std::vector<DataProblem> problems;
};

// Validates the assets under the current data folder (platform::Resources::DataRoot()).
DataValidationReport ValidateDataAssets();

} // namespace game
