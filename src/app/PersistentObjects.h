// The components that live across scenes: pool, settings, audio, language system, flags, achievements
// and the ad manager, created once by whichever scene loads first.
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

} // namespace app
