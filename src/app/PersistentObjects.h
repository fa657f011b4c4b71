// The components that live across scenes: pool, settings, audio, language system, flags,
// achievements, the ad manager, the touch and gesture layer and the analytics controller, created
// once by whichever scene loads first; and the end of each scene's opening for the touch layer.
#pragma once

namespace platform
{
class Scene;
}

namespace app
{

// Creates each persistent component that does not exist yet in `scene`; each one moves itself to
// the persistent objects when it wakes, so later scenes find it alive and nothing is made twice.
void EnsurePersistentObjects(platform::Scene& scene);

// When the scene has started, the touch layer lets clicks and swipes through (the end of the scene's
// opening).
void EndOpeningOnStart(platform::Scene& scene);

} // namespace app
