// The game's ad manager object: the manager and its one mediation module, as scene data builds it.
#pragma once

#include "ads/AdModuleData.h"

#include <memory>

namespace platform
{
class Scene;
}

namespace game
{

class AdManager;

// Creates "AdManager" with a "MediationAdModule" child in the scene (none: the active one); it moves
// to the persistent objects at its start. The dummy panel templates are left for the screens to set.
AdManager* CreateAdManagerObject(std::shared_ptr<const AdModuleData> data = std::make_shared<AdModuleData>(),
                                 platform::Scene* scene = nullptr);

} // namespace game
