// CountrySilhouetteView: shows one country's silhouette (Data/CountrySilhouettes/<id>) in the vector
// image of its object, fitted into the element keeping its aspect; tint it through the image colour.
#pragma once

#include "map/MapShapes.h"
#include "platform/Component.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace game
{

class CountrySilhouetteView : public platform::Component
{
public:
    // The image drawn; the vector image on the same object when unset (one is added if none).
    platform::Ref<platform::VectorImage> image;
    // The country shown; set before creation to show it at once.
    std::string countryId;

    void Awake() override;

    // Shows the country's silhouette; false (logged, the picture cleared) when it has none.
    bool ShowCountry(const std::string& id);
    // The picture box of the shown silhouette (the sprite rectangle of the marker spots); (0, 0)
    // when none is shown.
    platform::Vector2 PictureSize() const { return pictureSize; }

private:
    platform::VectorImage* Image();
    platform::Vector2 pictureSize;
};

} // namespace game
