/*
 * Builds the manager object with the mediation module on a child, where the search in
 * AdManager::Start finds it.
 */
#include "ads/AdManagerSetup.h"

#include "ads/AdManager.h"
#include "ads/MediationAdModule.h"
#include "platform/SceneManager.h"

namespace game
{

AdManager* CreateAdManagerObject(std::shared_ptr<const AdModuleData> data, platform::Scene* scene)
{
    auto* object =
        scene ? scene->CreateObject("AdManager") : platform::SceneManager::CreateObject("AdManager");
    auto* manager = object->AddComponent<AdManager>();
    auto* module = object->AddChild("MediationAdModule")->AddComponent<MediationAdModule>();
    // Needed before the module initialises, since an enabled module without data throws there.
    module->AdModuleData = std::move(data);
    module->ModuleRemoteID = "mediation";
    return manager;
}

} // namespace game
