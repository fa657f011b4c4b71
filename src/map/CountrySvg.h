// CountrySvg: one country's tintable shape on the world map, registered with the map's manager.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace game
{

class CountrySvgManager;

class CountrySvg : public platform::Component
{
public:
    // The country record's id.
    std::string countryId;
    // The shape that is tinted; the vector image on the same object when unset.
    platform::Ref<platform::VectorImage> swgImage;
    // The centre as a fraction of the world-map picture from its bottom-left corner (0..1 each).
    platform::Vector2 defaultCenterPointRatio;

    // Registers with the manager that frames the map (the nearest above, else the scene's).
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Ref<CountrySvgManager> registeredWith;
};

} // namespace game
