// The map points development scene ("mappoints": outbreak --scene mappoints --country ID): a country's
// silhouette with its case-marker spots, to add (click), move (drag) and remove (right click or the
// delete mode), and to save back into the point data file.
#pragma once

#include <string>

namespace app
{

// Registers the scene; it opens on this country (the first country of the point data when empty).
void RegisterMapPointsScene(std::string countryId);

} // namespace app
