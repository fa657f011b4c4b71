// The gallery scene ("gallery"): every widget in each of its states, tweens of every kind and rich
// text in each shipped language, for looking at the engine's screens and for screen scripts.
#pragma once

namespace app
{

// Registers the scene under the name "gallery".
void RegisterGalleryScene();

} // namespace app
