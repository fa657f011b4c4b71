/*
 * Remembers at each press whether the finger landed on the list and where the list stood, then
 * turns the swipe reported later into one onPage call. Enabled pagers share a count, which decides
 * when swipes begun on the UI are switched off again.
 */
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

std::vector<std::function<void()>> SwipePager::Listen(TouchAndClickHandlerSystem& s)
{
    ListenerId id = s.ScreenIsDragged.Add([this](DraggedDirection d) { OnSwipe(d); });
    // The flag counts this pager once per enable, even if Listen runs again.
    if (!counted)
    {
        counted = true;
        ++EnabledPagers();
    }
    s.EnableUIElementSwipeHorizontal();
    return {[&s, id] { s.ScreenIsDragged.Remove(id); }};
}

void SwipePager::Subscribe()
{
    link.Connect();
}

void SwipePager::OnDisable()
{
    // With two pagers enabled, disabling one leaves the count at 1 and the UI swipe flag on for
    // the other. The system is fetched before the link is dropped.
    bool last = counted && --EnabledPagers() == 0;
    counted = false;
    if (auto* s = link.System(); s && last)
        s->DisableUIElementSwipeHorizontal();
    link.Disconnect();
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
    // The ray usually hits an item inside the list, so the walk goes up through the parents until
    // it meets the list's own object.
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
    // Cleared so that one press turns at most one page.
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
