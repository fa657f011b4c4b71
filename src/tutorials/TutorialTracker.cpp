/*
 * Carries a tracker from registration to completion and holds the input checks of the five kinds.
 * An enabled tracker registers from Update; IsActive(true) then starts the delay timer, which
 * raises onActivate when it is due. The kinds call Complete on every matching input without
 * checking the state themselves, and Complete ignores the call unless the tracker is active and
 * its delay has been cleared. A completed tracker restores its canvas, tells its listeners and
 * destroys itself with the components it added.
 */
#include "tutorials/TutorialTracker.h"

#include "platform/Dispatcher.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "tutorials/TutorialManager.h"

#include <algorithm>

namespace game
{
using namespace platform;

namespace
{
// The primary pointer went down this frame: the mouse's first button or the first touch.
bool PrimaryPressed()
{
    if (Input::GetMouseButtonDown(0))
        return true;
    // The count is tested first, since there may be no touch to ask for.
    return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
}
} // namespace

TutorialTracker::~TutorialTracker()
{
    // A timer id of 0 means that none is pending.
    if (activationTimer)
        Dispatcher::CancelTimer(activationTimer);
}

void TutorialTracker::Awake()
{
    FindComponent();
    // Read before EnsureCanvas can change the settings, so that Complete can put them back.
    if (auto* canvas = gameObject()->GetComponent<Canvas>())
    {
        storedCanvasOverrideState = canvas->overrideSorting;
        storedCanvasOverrideSortOrder = canvas->sortingOrder;
    }
}

void TutorialTracker::OnEnable()
{
    // The first look for the manager is one frame later.
    registered = false;
    // Enabled in frame 10, the tracker looks in frame 11 at the earliest; a lookAt of 0 adds no
    // further wait.
    lookAfterFrame = Time::frameCount();
    lookAt = 0;
}

void TutorialTracker::Update()
{
    if (!registered && Time::frameCount() > lookAfterFrame && Time::realtimeSinceStartup() >= lookAt)
    {
        if (auto* manager = TutorialManager::Instance())
        {
            // Set before the call, so a disable that happens inside Register still unregisters.
            registered = true;
            manager->Register(this);
        }
        else
            lookAt = Time::realtimeSinceStartup() + kManagerRetrySeconds;
    }
    Watch();
}

void TutorialTracker::OnDisable()
{
    Unregister();
}

void TutorialTracker::OnDestroy()
{
    Unregister();
}

// Reached from both OnDisable and OnDestroy; the flag makes the second call do nothing.
void TutorialTracker::Unregister()
{
    if (!registered)
        return;
    registered = false;
    if (auto* manager = TutorialManager::Instance())
        manager->Unregister(this);
}

void TutorialTracker::IsActive(bool value)
{
    isActive = value;
    if (activationTimer)
        Dispatcher::CancelTimer(activationTimer);
    // The wait runs on the frame clock: it stands still while the time scale is 0.
    Ref<TutorialTracker> self(this);
    // The delay is cleared before onActivate is raised, so a listener may already complete the
    // step. After IsActive(false) the timer still clears the delay but raises nothing.
    activationTimer = Dispatcher::AddGameTimer(delay,
                                               [self]
                                               {
                                                   auto* t = self.get();
                                                   if (!t)
                                                       return;
                                                   t->activationTimer = 0;
                                                   t->delay = 0.0f;
                                                   if (t->isActive)
                                                       t->onActivate.Raise();
                                               });
}

bool TutorialTracker::IsUIElement() const
{
    return gameObject()->GetComponent<RectTransform>() != nullptr;
}

std::string TutorialTracker::ObjectName() const
{
    // The cast picks the interface's Component() method, because inside this class the plain name
    // also matches the base class platform::Component.
    const platform::Component* watched = static_cast<const ITutorialTracker*>(this)->Component();
    return watched ? watched->gameObject()->name : gameObject()->name;
}

void TutorialTracker::Complete()
{
    // With a delay of 1.5, input in the first 1.5 seconds after activation is dropped here,
    // although isActive is already true.
    if (!isActive || delay > 0.0f)
        return;
    // Done before onComplete is raised, so a listener that calls Complete again is turned away by
    // the check above.
    IsActive(false);
    if (auto* canvas = gameObject()->GetComponent<Canvas>())
    {
        canvas->sortingOrder = storedCanvasOverrideSortOrder;
        canvas->overrideSorting = storedCanvasOverrideState;
    }
    onComplete.Raise();
    // Added components go in reverse order, the last one first, and the tracker itself goes last.
    std::reverse(willDestroyOnComplete.begin(), willDestroyOnComplete.end());
    for (platform::Component* c : willDestroyOnComplete)
        platform::Destroy(c);
    willDestroyOnComplete.clear();
    platform::Destroy(this);
}

// Only a canvas added here is listed for destruction; one the object already had outlives the
// tracker.
Canvas* TutorialTracker::EnsureCanvas()
{
    auto* canvas = gameObject()->GetComponent<Canvas>();
    if (!canvas)
    {
        canvas = gameObject()->AddComponent<Canvas>();
        willDestroyOnComplete.push_back(canvas);
    }
    // Every canvas is hit-tested by the event system in its drawing order, so no separate pointer-hit
    // tester is needed for the lifted element to take clicks above the mask.
    canvas->overrideSorting = true;
    return canvas;
}

int32_t TutorialTracker::SortingOrder()
{
    if (!IsUIElement())
        return 0; // objects outside the UI are not drawn by this engine
    // Reading has the same effect as writing: it adds a missing canvas and turns overrideSorting
    // on.
    return EnsureCanvas()->sortingOrder;
}

void TutorialTracker::SortingOrder(int32_t value)
{
    if (IsUIElement())
        EnsureCanvas()->sortingOrder = value;
}

void ButtonClickTutorialTracker::OnEnable()
{
    TutorialTracker::OnEnable();
    FindComponent();
    // The button listened to is remembered apart from component, so OnDisable removes the listener
    // from the same button even if component has changed, and a second one is not added meanwhile.
    if (auto* button = component.get(); button && !listened)
    {
        listened = button;
        clickListener = button->onClick.Add([this] { Complete(); });
    }
}

void ButtonClickTutorialTracker::OnDisable()
{
    if (auto* button = listened.get())
        button->onClick.Remove(clickListener);
    listened = {};
    TutorialTracker::OnDisable();
}

void ImageClickTutorialTracker::Watch()
{
    auto* image = component.get();
    if (!image)
        return;
    // Walks up from the topmost hit, so a press on a child such as a label counts, while one on an
    // unrelated element covering the image does not.
    auto hitsImage = [image]
    {
        for (GameObject* o = EventSystem::Raycast(Input::pointerWindowPosition()); o; o = o->parent())
            if (o == image->gameObject())
                return true;
        return false;
    };
    // Press is handled before release, so a click that starts and ends within one frame still
    // counts. Both ends must hit the image, which rules out dragging on or off it.
    if (Input::GetMouseButtonDown(0))
        pressedOnImage = hitsImage();
    if (Input::GetMouseButtonUp(0))
    {
        const bool click = pressedOnImage && hitsImage();
        pressedOnImage = false;
        if (click)
            Complete();
    }
}

// Acts on the press alone, so no state is kept between frames.
void Collider2DClickTutorialTracker::Watch()
{
    if (auto* collider = component.get();
        collider && PrimaryPressed() && collider->OverlapPoint(Input::pointerWindowPosition()))
        Complete();
}

void ColliderClickTutorialTracker::Watch()
{
    if (auto* collider = component.get();
        collider && PrimaryPressed() && collider->Raycast(Input::pointerWindowPosition()))
        Complete();
}

// Replaces the base lookup, since a search for any Component could find the tracker itself. If the
// tracker is alone on its object, component stays empty and ObjectName falls back to the object's
// own name.
void AnywhereClickTutorialTracker::FindComponent()
{
    if (component)
        return;
    // Any component of the object: its rectangle when it has one, else its first other component.
    if (auto* rt = gameObject()->GetComponent<RectTransform>())
    {
        component = rt;
        return;
    }
    for (const auto& c : gameObject()->Components())
        if (c.get() != this)
        {
            component = c.get();
            return;
        }
}

void AnywhereClickTutorialTracker::Watch()
{
    if (PrimaryPressed())
        Complete();
}

} // namespace game
