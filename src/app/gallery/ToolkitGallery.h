// The toolkit gallery scene ("toolkit"): every control of the KelmGames::UI toolkit in each state,
// every panel animation, tabs, switches, the language panel and the settings panel, all texts by
// language key so that a language change re-renders them live.
#pragma once

namespace app
{

// Registers the scene under the name "toolkit".
void RegisterToolkitGalleryScene();

} // namespace app
