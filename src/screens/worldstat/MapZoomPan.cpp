/*
 * Turns drags, wheel steps and pinches into one zoom factor and one offset from the view's centre,
 * and writes both to the map's transform. A point p of the unzoomed map appears at offset + p ×
 * zoom; zooming about a point solves this for the offset that keeps the point in place. Changes to
 * the two values end in Apply, which clamps them, so the gesture handlers leave the edge limits to
 * it.
 */
#include "screens/worldstat/MapZoomPan.h"

#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "ui/input/TouchAndClickHandlerSystem.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game
{
using namespace platform;
using KelmGames::UI::PinchHandling;
using KelmGames::UI::TouchAndClickHandlerSystem;

// From a start zoom of 2, level 0 gives 2 × 2^1 = 4 and level 2 gives 2 × 2^-1 = 1.
float MapZoomPan::PinchZoom(float startZoom, float zoomLevel)
{
    return startZoom * std::exp2(1.0f - zoomLevel);
}

std::vector<std::function<void()>> MapZoomPan::Listen(TouchAndClickHandlerSystem& s)
{
    // The returned removers hold the system by reference, so they must run while it is alive.
    ListenerId pinch = s.OnMultiTouch.Add([this](const PinchHandling& p) { OnMultiTouch(p); });
    ListenerId end = s.OnMultiTouchEnd.Add([this](const PinchHandling& p) { OnMultiTouchEnd(p); });
    return {[&s, pinch] { s.OnMultiTouch.Remove(pinch); }, [&s, end] { s.OnMultiTouchEnd.Remove(end); }};
}

void MapZoomPan::OnEnable()
{
    link.Connect();
    Apply();
}

void MapZoomPan::Start()
{
    link.Connect();
}

void MapZoomPan::OnDisable()
{
    link.Disconnect();
    // A pinch cut short here may never report its end; a flag left set would block drags and let
    // the next pinch reuse old start values.
    pinching = false;
}

Vector2 MapZoomPan::ViewPoint(Vector2 windowPixel) const
{
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt)
        return {};
    return rt->WindowToLocal(windowPixel) - rt->rect().center();
}

void MapZoomPan::Apply()
{
    auto* rt = gameObject()->GetComponent<RectTransform>();
    auto* m = map.get();
    if (!rt || !m)
        return;
    zoom = std::clamp(zoom, minZoom, maxZoom);
    // The map covers the view: it may move by the part that zooming pushed outside it.
    Vector2 size = rt->size();
    // A view 800 wide at zoom 2 allows (2 − 1) × 800 / 2 = 400 either way; at zoom 1 the limit is
    // 0 and the map stays centred.
    float limitX = (zoom - 1.0f) * size.x / 2.0f;
    float limitY = (zoom - 1.0f) * size.y / 2.0f;
    // The clamped offset is stored back, so dragging past an edge builds up no excess to undo
    // first.
    offset = {std::clamp(offset.x, -limitX, limitX), std::clamp(offset.y, -limitY, limitY)};
    m->localScale = {zoom, zoom, 1.0f};
    m->SetAnchoredPosition(offset);
    if (auto* t = zoomText.get())
        t->SetText(fmt::format("\xC3\x97{:.1f}", zoom));
}

void MapZoomPan::ZoomAbout(float newZoom, Vector2 anchor)
{
    // Needs the old zoom, so it comes before the assignment. From zoom 1 and offset 0, anchor 100
    // is map point 100; at zoom 2 the offset becomes 100 − 200 = −100.
    Vector2 mapPoint = (anchor - offset) * (1.0f / zoom);
    zoom = std::clamp(newZoom, minZoom, maxZoom);
    offset = anchor - mapPoint * zoom;
    Apply();
}

void MapZoomPan::PanBy(Vector2 localDelta)
{
    offset = offset + localDelta;
    Apply();
}

void MapZoomPan::Reset()
{
    zoom = 1.0f;
    offset = {};
    Apply();
}

void MapZoomPan::OnDrag(PointerEventData& e)
{
    // While two fingers are down the pinch moves the map.
    if (pinching || Input::touchCount() > 1)
        return;
    // Both ends of the movement are converted, which turns window pixels into the view's own
    // units.
    PanBy(ViewPoint(e.position) - ViewPoint(e.position - e.delta));
}

void MapZoomPan::OnScroll(PointerEventData& e)
{
    if (e.scrollDelta.y == 0.0f)
        return;
    ZoomAbout(zoom * std::pow(wheelStep, e.scrollDelta.y), ViewPoint(e.position));
}

void MapZoomPan::OnMultiTouch(const PinchHandling& pinch)
{
    if (!pinching)
    {
        // The gesture belongs to the map when it starts over the shown map.
        pinching = true;
        // Cleared before the tests below, so a pinch that starts elsewhere stays ignored until it
        // ends, even if it later crosses the map.
        pinchOnMap = false;
        if (Input::touchCount() < 2 || !isActiveAndEnabled())
            return;
        Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
        // The fingers' present midpoint less the movement so far is where the pinch began.
        Vector2 start = Input::ScreenToWindow((a.position + b.position) * 0.5f - pinch.positionDelta);
        bool overMap = false;
        // The raycast may hit a child of this view, so the ancestors are searched too.
        for (GameObject* o = EventSystem::Raycast(start); o && !overMap; o = o->parent())
            overMap = o == gameObject();
        if (!overMap)
            return;
        pinchOnMap = true;
        pinchZoom = zoom;
        pinchWindowCentre = start;
        pinchCentre = ViewPoint(start);
        pinchMapPoint = (pinchCentre - offset) * (1.0f / zoom);
    }
    if (!pinchOnMap)
        return;
    // The centre has moved by positionDelta (screen pixels, y up).
    Vector2 moved = pinchWindowCentre + Vector2{pinch.positionDelta.x, -pinch.positionDelta.y};
    Vector2 centre = ViewPoint(moved);
    // Zoom and offset are worked out from the pinch's start values each time, so clamping in
    // earlier events leaves no drift.
    zoom = std::clamp(PinchZoom(pinchZoom, pinch.zoomLevel), minZoom, maxZoom);
    offset = centre - pinchMapPoint * zoom;
    Apply();
}

void MapZoomPan::OnMultiTouchEnd(const PinchHandling&)
{
    pinching = false;
    pinchOnMap = false;
}

} // namespace game
