// MapPointGenerator: the authoring tool on a country picture: places, moves and removes marker spots
// with the pointer and keys, and collects them as the ratio positions of one CountryMapPoint.
#pragma once

#include "map/points/CircleAnimation.h"
#include "map/points/CountryMapPoint.h"
#include "platform/Signal.h"
#include "platform/core/PoolingSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Selectable.h"

#include <vector>

namespace game
{

class MapPointGenerator : public platform::PointerHandler
{
public:
    // Template of a placed marker (it needs a RectTransform and a CircleAnimation).
    platform::TemplateRef explosionTemplate;
    CountryMapPoint data;
    std::vector<platform::Ref<CircleAnimation>> explosions;
    // A left click removes the spot under the pointer instead of placing one.
    bool deleteMode = false;
    // How near (local units) the pointer must be to a spot to move or remove it.
    float hitRadius = 24.0f;
    // Raised whenever data.points changed (placed, moved, removed, loaded).
    platform::Signal<> OnPointsChanged;

    bool EditMode() const { return editMode; }
    // Stores the mode; spots freeze in edit mode and play outside it.
    void SetEditMode(bool value);

    void Update() override;
    void OnPointerClick(platform::PointerEventData& e) override;
    void OnBeginDrag(platform::PointerEventData& e) override;
    void OnDrag(platform::PointerEventData& e) override;
    void OnEndDrag(platform::PointerEventData& e) override;
    bool WantsDrag() const override { return editMode && !deleteMode; }

    // Places a spot at a local position from the picture's centre.
    CircleAnimation* PlaceExplosion(platform::Vector2 local);
    // Removes the spot nearest to a local position within hitRadius; false when there is none.
    bool RemoveExplosionAt(platform::Vector2 local);
    void DeleteLastObject();
    // Rebuilds data.points from the live spots, in placing order.
    void CollectData();
    // Removes every spot and empties data.points.
    void Clear();
    // Shows the asset's record of this id with its spots; false (after the clear) when there is none.
    bool LoadFromAsset(const CountryMapPointData& asset, const std::string& id);
    // Shows every record of the asset in turn, one a second; refused in edit mode.
    void ShowAllData(const CountryMapPointData& asset);

    // A window pixel as a local position from the picture's centre.
    platform::Vector2 WindowToLocal(platform::Vector2 pixel) const;
    platform::Vector2 RectSize() const;
    platform::Vector2 PictureSize() const;

private:
    void Show(const CountryMapPoint& record);
    CircleAnimation* Place(platform::Vector2 local, bool announce);
    CircleAnimation* Nearest(platform::Vector2 local);
    void Loop(CircleAnimation* marker);

    bool editMode = true;
    platform::Ref<CircleAnimation> dragged;
    platform::Sequence review;
};

} // namespace game
