/*
 * Turns the pointer's state into hover, press, drag, click and scroll calls on UI objects. Process
 * makes one raycast per call, then climbs from the hit object to the nearest one whose handler
 * wants the event. What must last from one call to the next, such as the pressed object and the
 * drag target, is kept in a single static state. Within a call the order is hover, press, drag,
 * release, scroll.
 */
#include "platform/ui/EventSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Selectable.h"

#include <functional>

namespace platform
{
namespace
{
// Objects are kept as references and looked up again with get() at each use, because handlers run
// in between and may change the scene.
struct State
{
    ObjectRef hovered;
    ObjectRef pressed;
    ObjectRef dragTarget;
    ObjectRef selected;
    bool dragging = false;
    bool eligibleForClick = false;
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool overUi = false;
};

State& S()
{
    static State s;
    return s;
}

// The nearest object from `from` upwards with an enabled handler that passes the test.
GameObject* FindHandler(GameObject* from, const std::function<bool(PointerHandler&)>& test)
{
    for (GameObject* o = from; o; o = o->parent())
        for (auto* h : o->GetComponents<PointerHandler>())
            if (h->isActiveAndEnabled() && test(*h))
                return o;
    return nullptr;
}

// Calls every enabled handler on the object itself, with no climbing; a null object is accepted so
// callers need not check.
void Send(GameObject* o, const std::function<void(PointerHandler&)>& fn)
{
    if (!o)
        return;
    for (auto* h : o->GetComponents<PointerHandler>())
        if (h->isActiveAndEnabled())
            fn(*h);
}
} // namespace

GameObject* EventSystem::Raycast(Vector2 p)
{
    const auto& items = CanvasRenderer::Collect();
    // The items are in drawing order, so going backwards meets the topmost first.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
    {
        if (!it->hittable)
            continue;
        if (it->clip && !it->clip->Contains(static_cast<int>(p.x), static_cast<int>(p.y)))
            continue;
        // Taking the point into the graphic's own space makes the plain rectangle test hold for
        // scaled and rotated elements too.
        Vector2 local = it->matrix.Inverse().Apply(p);
        // The first match ends the search even if it handles no events, so a plain raycast target
        // shields what lies beneath it.
        if (it->rect.Contains(local))
            return it->graphic->gameObject();
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject()
{
    return S().overUi;
}
bool EventSystem::IsPointerOverGameObject(int fingerId)
{
    for (int i = 0; i < Input::touchCount(); ++i)
    {
        Touch t = Input::GetTouch(i);
        if (t.fingerId == fingerId)
            return Raycast(Input::ScreenToWindow(t.position)) != nullptr;
    }
    return false;
}
GameObject* EventSystem::currentSelectedGameObject()
{
    return S().selected.get();
}
void EventSystem::SetSelectedGameObject(GameObject* object)
{
    S().selected = object;
}

void EventSystem::Process()
{
    auto& s = S();
    Vector2 pos = Input::pointerWindowPosition();
    GameObject* hit = Raycast(pos);
    s.overUi = hit != nullptr;
    PointerEventData data;
    data.position = pos;
    data.delta = pos - s.lastPosition;
    data.pressPosition = s.pressPosition;
    data.scrollDelta = Input::mouseScrollDelta();

    GameObject* hover = FindHandler(hit, [](PointerHandler&) { return true; });
    // Compares handler objects, not graphics: moving from a button's picture to its label sends
    // neither exit nor enter.
    if (hover != s.hovered.get())
    {
        Send(s.hovered.get(), [&](PointerHandler& h) { h.OnPointerExit(data); });
        s.hovered = hover;
        Send(hover, [&](PointerHandler& h) { h.OnPointerEnter(data); });
    }

    if (Input::GetMouseButtonDown(0))
    {
        s.pressPosition = pos;
        data.pressPosition = pos;
        s.dragging = false;
        GameObject* press = FindHandler(hit, [](PointerHandler& h) { return h.WantsPress(); });
        s.pressed = press;
        s.eligibleForClick = press != nullptr;
        // Looked up apart from the press target, so a row can take the press while the scroll view
        // above it takes the drag.
        s.dragTarget = FindHandler(hit, [](PointerHandler& h) { return h.WantsDrag(); });
        // Pressing empty space or something that is not a Selectable drops the selection. This
        // happens before OnPointerDown, so a handler can still set a new one.
        if (!press || !press->GetComponent<Selectable>())
            s.selected = ObjectRef();
        Send(press, [&](PointerHandler& h) { h.OnPointerDown(data); });
    }

    // The release frame counts as held, so movement made in that last frame still reaches the drag
    // target.
    bool held = Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
    if (held && s.dragTarget.get())
    {
        // Measured from the press position, not the last frame, so a slow drag also reaches the
        // threshold. The flag makes OnBeginDrag go out once per press.
        if (!s.dragging && (pos - s.pressPosition).Length() >= dragThreshold)
        {
            s.dragging = true;
            Send(s.dragTarget.get(), [&](PointerHandler& h) { h.OnBeginDrag(data); });
            if (s.pressed.get() && s.pressed.get() != s.dragTarget.get())
            {
                // A drag handled by a parent (a scroll view) cancels the press on the child.
                Send(s.pressed.get(), [&](PointerHandler& h) { h.OnPointerUp(data); });
                s.pressed = ObjectRef();
                s.eligibleForClick = false;
            }
        }
        // Also runs in the frame the drag began, so OnDrag can follow OnBeginDrag at once.
        if (s.dragging && !(data.delta == Vector2{}))
            Send(s.dragTarget.get(), [&](PointerHandler& h) { h.OnDrag(data); });
    }

    if (Input::GetMouseButtonUp(0))
    {
        // Read again here because the drag step above may have cleared it, in which case no second
        // OnPointerUp is sent.
        GameObject* press = s.pressed.get();
        Send(press, [&](PointerHandler& h) { h.OnPointerUp(data); });
        GameObject* releaseOn = FindHandler(hit, [](PointerHandler& h) { return h.WantsPress(); });
        // A click needs the release over the same handler object as the press. If that object is
        // also the drag target, a drag does not cancel the click.
        if (press && s.eligibleForClick && releaseOn == press)
            Send(press, [&](PointerHandler& h) { h.OnPointerClick(data); });
        if (s.dragging)
            Send(s.dragTarget.get(), [&](PointerHandler& h) { h.OnEndDrag(data); });
        // Cleared only after the handlers have run, since the calls above still need the drag
        // target.
        s.pressed = ObjectRef();
        s.dragTarget = ObjectRef();
        s.dragging = false;
        s.eligibleForClick = false;
    }

    if (!(data.scrollDelta == Vector2{}))
        Send(FindHandler(hit, [](PointerHandler& h) { return h.WantsScroll(); }),
             [&](PointerHandler& h) { h.OnScroll(data); });
    // Stored last, as the next call's delta is measured from it.
    s.lastPosition = pos;
}

void EventSystem::Reset()
{
    // Forgets everything without sending exit, up or end-drag calls to the objects it held.
    S() = State{};
}

} // namespace platform
