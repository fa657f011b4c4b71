/*
 * Enters a map shape in the manager's tables when it is created and takes it out when it is
 * destroyed. The image has to be resolved before registering, because the manager copies the
 * reference at that moment.
 */
#include "map/CountrySvg.h"

#include "map/CountrySvgManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace game
{

void CountrySvg::Awake()
{
    if (!swgImage && gameObject())
        swgImage = gameObject()->GetComponent<platform::VectorImage>();
    CountrySvgManager* manager =
        gameObject() ? gameObject()->GetComponentInParent<CountrySvgManager>() : nullptr;
    if (!manager)
        manager = CountrySvgManager::Instance();
    if (!manager)
    {
        platform::Log::Error("The country shape {} has no map manager to register with", countryId);
        return;
    }
    // A refused duplicate stays unlinked, so its destruction leaves the first shape's entry alone.
    if (manager->Register(*this))
        registeredWith = manager;
}

void CountrySvg::OnDestroy()
{
    if (auto* manager = registeredWith.get())
        manager->Unregister(*this);
    registeredWith = {};
}

} // namespace game
