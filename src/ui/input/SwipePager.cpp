#include "ui/input/SwipePager.h"

#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "ui/input/TouchAndClickHandlerSystem.h"

namespace KelmGames::UI
{
using namespace platform;

namespace
{
// Pagers enabled now: the touch layer takes swipes that start on the UI while there is one.
int& EnabledPagers()
{
    static int count = 0;
    return count;
}
} // namespace

void SwipePager::OnEnable()
{
    Subscribe();
}

void SwipePager::Start()
{
    Subscribe();
}

void SwipePager::Subscribe()
{
    if (system)
        return;
    auto* s = TouchAndClickHandlerSystem::Instance();
    if (!s)
        return;
    system = s;
    swipeListener = s->ScreenIsDragged.Add([this](DraggedDirection d) { OnSwipe(d); });
    if (!counted)
    {
        counted = true;
        ++EnabledPagers();
    }
    s->EnableUIElementSwipeHorizontal();
}

void SwipePager::OnDisable()
{
    if (auto* s = system.get())
    {
        s->ScreenIsDragged.Remove(swipeListener);
        if (counted && --EnabledPagers() == 0)
            s->DisableUIElementSwipeHorizontal();
    }
    else if (counted)
        --EnabledPagers();
    counted = false;
    system = {};
}

bool SwipePager::IsShown() const
{
    if (!gameObject()->activeInHierarchy())
        return false;
    GroupState g = CombinedGroupState(gameObject());
    return g.alpha > 0.01f && g.interactable && g.blocksRaycasts;
}

void SwipePager::Update()
{
    if (Input::touchCount() < 1)
        return;
    Touch t = Input::GetTouch(0);
    if (t.phase != TouchPhase::Began)
        return;
    auto* s = scroll.get();
    startedOnList = false;
    if (!s)
        return;
    startPosition = s->horizontalNormalizedPosition();
    for (GameObject* o = EventSystem::Raycast(Input::ScreenToWindow(t.position)); o; o = o->parent())
        if (o == s->gameObject())
        {
            startedOnList = true;
            break;
        }
}

void SwipePager::OnSwipe(DraggedDirection direction)
{
    if (!IsShown() || !onPage || !startedOnList)
        return;
    startedOnList = false;
    if (direction == DraggedDirection::Left)
        onPage(+1, startPosition);
    else if (direction == DraggedDirection::Right)
        onPage(-1, startPosition);
    else
        return;
    ++pages;
}

} // namespace KelmGames::UI
