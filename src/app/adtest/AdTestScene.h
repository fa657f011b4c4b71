// The advertisement test scene ("adtest": outbreak --scene adtest).
#pragma once

namespace app
{

void RegisterAdTestScene();

} // namespace app
