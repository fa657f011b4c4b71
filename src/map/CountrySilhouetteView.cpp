/*
 * Loads a country's silhouette by id and hands its polygons to a vector image, together with an
 * invisible frame the size of the picture box. Creation with a preset id and later calls both go
 * through ShowCountry, which finds or adds the image on first use.
 */
#include "map/CountrySilhouetteView.h"

#include "platform/GameObject.h"

namespace game
{

void CountrySilhouetteView::Awake()
{
    if (!countryId.empty())
        ShowCountry(countryId);
}

platform::VectorImage* CountrySilhouetteView::Image()
{
    if (!image && gameObject())
    {
        auto* found = gameObject()->GetComponent<platform::VectorImage>();
        if (!found)
        {
            found = gameObject()->AddComponent<platform::VectorImage>();
            found->raycastTarget = false;
        }
        image = found;
    }
    return image.get();
}

bool CountrySilhouetteView::ShowCountry(const std::string& id)
{
    countryId = id;
    auto* target = Image();
    auto silhouette = LoadCountrySilhouette(id);
    if (!silhouette)
    {
        // Reset so that PictureSize() does not keep reporting the country shown before.
        pictureSize = {};
        if (target)
            target->SetShapes({});
        return false;
    }
    pictureSize = {silhouette->width, silhouette->height};
    if (target)
    {
        target->flipY = true; // the file's y runs down
        target->preserveAspect = true;
        target->SetShapes(FramedShapes(silhouette->polygons, silhouette->width, silhouette->height));
    }
    return true;
}

} // namespace game
