/*
 * Gates touch and pointer input and passes it on as signals. Strokes from SwipeManager come in
 * through OnSwipe and pinches through MultiTouch, while Update follows the pointer itself from
 * press to release and derives clicks from the two. Clicks and swipes can be blocked by a plain
 * flag or by named keys, and both must be clear. The pressSeen flag ties the steps together: a
 * release or click counts only after a press that Update accepted in the world.
 */
#include "ui/input/TouchAndClickHandlerSystem.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/core/DontDestroyOnLoadManager.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>

namespace KelmGames::UI
{
using namespace platform;

namespace
{
// A key is listed once however often it is added, so a single enable with that key lifts it.
void AddKey(std::vector<std::string>& list, const std::string& key)
{
    if (std::find(list.begin(), list.end(), key) == list.end())
        list.push_back(key);
}
void RemoveKey(std::vector<std::string>& list, const std::string& key)
{
    std::erase(list, key);
}
} // namespace

void TouchAndClickHandlerSystem::Awake()
{
    if (!swipeManager)
        swipeManager = gameObject()->GetComponent<SwipeManager>();
    if (!multiTouchManager)
        multiTouchManager = gameObject()->GetComponent<MultiTouchManager>();
    // Blocked at creation rather than at start, so an opening that ends in the first frame still
    // lets them through.
    DisableClick(kCloudsKey);
    // Both keys stay until EnableClickAndSwipeOnCloudsOpen removes them.
    DisableSwipe(kCloudsKey);
}

void TouchAndClickHandlerSystem::Start()
{
    DontDestroyOnLoadManager::DontDestroyOnLoadd(gameObject());
}

void TouchAndClickHandlerSystem::OnEnable()
{
    // The wiredSwipe check prevents a second listener, which would report each stroke twice.
    if (auto* s = swipeManager.get(); s && !wiredSwipe)
    {
        wiredSwipe = s;
        swipeListener = s->ScreenIsDragged.Add([this](DraggedDirection d) { OnSwipe(d); });
    }
}

void TouchAndClickHandlerSystem::OnDisable()
{
    if (auto* s = wiredSwipe.get())
        s->ScreenIsDragged.Remove(swipeListener);
    wiredSwipe = {};
    isDownOnUIElement = false;
}

// Keys let several callers block independently: with two keys listed, removing one still leaves
// clicks off. A call without a key sets the flag instead and leaves the list alone.
void TouchAndClickHandlerSystem::DisableClick(std::optional<std::string> key)
{
    if (key)
        AddKey(clickDisablerList, *key);
    else
        clickActive = false;
}
void TouchAndClickHandlerSystem::EnableClick(std::optional<std::string> key)
{
    if (key)
        RemoveKey(clickDisablerList, *key);
    else
        clickActive = true;
}
void TouchAndClickHandlerSystem::DisableSwipe(std::optional<std::string> key)
{
    if (key)
        AddKey(swipeDisablerList, *key);
    else
        isSwipeActive = false;
}
void TouchAndClickHandlerSystem::EnableSwipe(std::optional<std::string> key)
{
    if (key)
        RemoveKey(swipeDisablerList, *key);
    else
        isSwipeActive = true;
}
void TouchAndClickHandlerSystem::DisableMultiTouch(std::optional<std::string> key)
{
    if (key)
    {
        AddKey(multiTouchDisablerList, *key);
        return;
    }
    // The keyless form also stops the manager from starting or continuing a gesture; the keyed
    // form above changes just the list.
    pinchInActive = false;
    if (auto* m = multiTouchManager.get())
        m->isActive = false;
}
void TouchAndClickHandlerSystem::EnableMultiTouch(std::optional<std::string> key)
{
    if (key)
    {
        RemoveKey(multiTouchDisablerList, *key);
        return;
    }
    pinchInActive = true;
    if (auto* m = multiTouchManager.get())
        m->isActive = true;
}

bool TouchAndClickHandlerSystem::IsClickActive() const
{
    return clickDisablerList.empty() && clickActive;
}
bool TouchAndClickHandlerSystem::IsSwipeActive() const
{
    return swipeDisablerList.empty() && isSwipeActive;
}

void TouchAndClickHandlerSystem::EnableUIElementSwipe()
{
    isSwipeUIElementActiveVertical = true;
    isSwipeUIElementActiveHorizontal = true;
}
void TouchAndClickHandlerSystem::DisableUIElementSwipe()
{
    isSwipeUIElementActiveVertical = false;
    isSwipeUIElementActiveHorizontal = false;
}

bool TouchAndClickHandlerSystem::IsClicked() const
{
    // A click is a finished press that moved less than distanceToIgnoreClick and lasted no longer
    // than kLongestClick. With a distance of 10, a move of (6, 8) has length 10 and is no longer a
    // click.
    return ended && pressSeen && (endPosition - startingPosition).Length() < distanceToIgnoreClick &&
           clickDuration <= kLongestClick;
}

bool TouchAndClickHandlerSystem::IsPinching() const
{
    auto* m = multiTouchManager.get();
    return m && m->isPinch;
}

void TouchAndClickHandlerSystem::CatchRayCast(const Ray& ray)
{
    RaycastHit hit;
    if (Physics::Raycast(ray, hit))
        OnPointerDown.Raise(hit);
}

void TouchAndClickHandlerSystem::MultiTouch(const PinchHandling& handling)
{
    if (active && pinchInActive)
        OnMultiTouch.Raise(handling);
}

void TouchAndClickHandlerSystem::MultiTouchEnd(const PinchHandling& handling)
{
    // Sent without the checks in MultiTouch, so listeners can finish a gesture even if input was
    // switched off during it.
    OnMultiTouchEnd.Raise(handling);
}

void TouchAndClickHandlerSystem::EnableClickAndSwipeOnCloudsOpen()
{
    EnableClick(kCloudsKey);
    EnableSwipe(kCloudsKey);
}

void TouchAndClickHandlerSystem::OnSwipe(DraggedDirection direction)
{
    if (!IsPinching() && IsSwipeActive() && active)
        ScreenIsDragged.Raise(direction);
}

void TouchAndClickHandlerSystem::Update()
{
    if (!active)
    {
        isDownOnUIElement = false;
        return;
    }
    if (IsPinching() && pinchInActive)
        return;
    // The pointer over the UI belongs to the UI.
    isDownOnUIElement = EventSystem::IsPointerOverGameObject();
    if (isDownOnUIElement)
    {
        // A new press on the UI cancels any earlier world press, so its release over the world
        // makes no click.
        if (Input::GetMouseButtonDown(0))
            pressSeen = false;
        return;
    }
    // The engine's camera always exists: there is no frame without one to skip.
    if (!IsClickActive())
    {
        isDownOnUIElement = false;
        ended = false;
        // Forgetting the press means that one held while clicks are blocked makes no click, even
        // if the block is lifted before the release.
        pressSeen = false;
        return;
    }
    Vector3 pointer = Input::mousePosition();
    // The press and release points compared by IsClicked use this position; the ray and the 2D
    // queries use the window pixel below.
    Vector2 screen{pointer.x, pointer.y};
    // The 2D queries take the window pixel the world point is seen at.
    Vector2 worldPoint = Input::pointerWindowPosition();
    Ray ray = Camera::ScreenPointToRay(worldPoint);
    if (Input::GetMouseButtonDown(0))
    {
        startingPosition = screen;
        ended = false;
        isDownOnUIElement = false;
        clickDuration = 0.0f;
        pressSeen = true;
        CatchRayCast(ray);
        auto hits = Physics2D::OverlapPointAll(worldPoint);
        if (!hits.empty())
            OnPointerDown2D.Raise(hits);
    }
    // Summed over the frames the button is held, the press frame included: three frames of 0.02
    // seconds give 0.06.
    if (Input::GetMouseButton(0))
        clickDuration += Time::deltaTime();
    std::vector<RaycastHit2D> hits2D;
    RaycastHit hit;
    bool hit3D = false;
    // A release counts only for a press seen here: a press that went to the UI stays the UI's.
    if (Input::GetMouseButtonUp(0) && pressSeen)
    {
        endPosition = screen;
        ended = true;
        hit3D = Physics::Raycast(ray, hit);
        // The release is reported even over nothing, with an empty hit.
        OnPointerUp.Raise(hit3D ? hit : RaycastHit{});
        hits2D = Physics2D::OverlapPointAll(worldPoint);
        if (!hits2D.empty())
            OnPointerUp2D.Raise(hits2D);
    }
    else
        ended = false;
    if (IsClicked())
    {
        // The 3D signal needs something under the pointer; a 2D hit alone raises it with an empty
        // hit. The 2D signal below goes out for every click, so its listeners must accept an empty
        // list.
        if (hit3D || !hits2D.empty())
            OnPointerClick.Raise(hit3D ? hit : RaycastHit{});
        OnPointerClick2D.Raise(hits2D);
    }
    if (ended)
    {
        isDownOnUIElement = false;
        // The press is used up here, after IsClicked has read it.
        pressSeen = false;
    }
}

} // namespace KelmGames::UI
