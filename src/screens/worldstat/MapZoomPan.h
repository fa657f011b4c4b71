// MapZoomPan: zooms and pans the world statistics map inside its view: two fingers pinch to zoom about
// their centre and move it, one finger (or the mouse) drags it, the wheel zooms about the pointer. The map
// never shows beyond its edges and stays between minZoom and maxZoom.
#pragma once

#include "platform/Math.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/input/TouchEvents.h"
#include "ui/input/TouchSystemLink.h"

namespace game
{

class MapZoomPan : public platform::PointerHandler
{
public:
    // The zoomed map (a child stretched over this view, pivot in its middle).
    platform::Ref<platform::RectTransform> map;
    // Shows the zoom ("×2.0"); optional.
    platform::Ref<platform::Text> zoomText;
    float minZoom = 1.0f;
    float maxZoom = 6.0f;
    // Zoom factor per wheel step.
    float wheelStep = 1.25f;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void OnDrag(platform::PointerEventData& e) override;
    void OnScroll(platform::PointerEventData& e) override;
    bool WantsDrag() const override { return true; }
    bool WantsScroll() const override { return true; }
    bool WantsPress() const override { return false; }

    void OnMultiTouch(const KelmGames::UI::PinchHandling& pinch);
    void OnMultiTouchEnd(const KelmGames::UI::PinchHandling& pinch);

    float Zoom() const { return zoom; }
    platform::Vector2 Offset() const { return offset; }
    // Sets the zoom keeping the map point under `anchor` (view-local, from the view's centre) in place.
    void ZoomAbout(float newZoom, platform::Vector2 anchor);
    void PanBy(platform::Vector2 localDelta);
    void Reset();

    // A pinch's zoom for its level (1 at its start; fingers apart lower the level): start × 2^(1 − level).
    static float PinchZoom(float startZoom, float zoomLevel);

private:
    void Apply();
    // A window pixel as a point of the view measured from its centre.
    platform::Vector2 ViewPoint(platform::Vector2 windowPixel) const;
    KelmGames::UI::TouchSystemLink link{[this](KelmGames::UI::TouchAndClickHandlerSystem& s)
                                        { return Listen(s); }};
    std::vector<std::function<void()>> Listen(KelmGames::UI::TouchAndClickHandlerSystem& s);
    float zoom = 1.0f;
    platform::Vector2 offset;
    // The pinch under way: whether it began over the map, its start zoom, centre and map point.
    bool pinching = false;
    bool pinchOnMap = false;
    float pinchZoom = 1.0f;
    platform::Vector2 pinchCentre;
    platform::Vector2 pinchWindowCentre;
    platform::Vector2 pinchMapPoint;
};

} // namespace game
