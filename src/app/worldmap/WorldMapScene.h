// The world map development scene ("worldmap": outbreak --scene worldmap): the map tinted by a
// sample day's case counts with the colour legend, three country silhouettes and a row of flags.
#pragma once

namespace app
{

void RegisterWorldMapScene();

} // namespace app
