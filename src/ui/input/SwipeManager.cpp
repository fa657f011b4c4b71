/*
 * Follows touch 0 from Began to Ended and raises ScreenIsDragged once at the end if the stroke is
 * long enough. What is known at the press, the start point and whether it was on the UI, is stored
 * then and judged at the release. A second finger at any handled frame of the stroke rules the
 * swipe out.
 */
#include "ui/input/SwipeManager.h"

#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "ui/input/TouchAndClickHandlerSystem.h"

#include <cmath>

namespace KelmGames::UI
{
using namespace platform;

// A 1920 by 1080 screen gives 54 for x and 96 for y. The size is kept so that Update can notice a
// resize.
void SwipeManager::SetThresholds(int screenWidth, int screenHeight)
{
    thresholdsWidth = screenWidth;
    thresholdsHeight = screenHeight;
    // The x threshold comes from the height and the y threshold from the width.
    detectingOffsetx = static_cast<float>(screenHeight / 20);
    detectingOffsety = static_cast<float>(screenWidth / 20);
}

void SwipeManager::Start()
{
    if (!system)
        system = gameObject()->GetComponent<TouchAndClickHandlerSystem>();
    SetThresholds(Screen::width(), Screen::height());
}

// The axis that exceeds its own threshold by more wins, and a tie goes to the horizontal. With
// thresholds 54 and 96, a stroke of (100, 150) exceeds them by 46 and 54 and is Up, while (120,
// 150) gives 66 and 54 and is Right.
bool SwipeManager::Classify(Vector2 swipe, float ox, float oy, DraggedDirection& direction)
{
    float ax = std::fabs(swipe.x);
    float ay = std::fabs(swipe.y);
    if (ay > oy && ay - oy > ax - ox)
    {
        direction = swipe.y > 0 ? DraggedDirection::Up : DraggedDirection::Down;
        return true;
    }
    if (ax > ox)
    {
        direction = swipe.x < 0 ? DraggedDirection::Left : DraggedDirection::Right;
        return true;
    }
    return false;
}

void SwipeManager::Update()
{
    // The window may be resized while the game runs: the thresholds follow its size.
    if (Screen::width() != thresholdsWidth || Screen::height() != thresholdsHeight)
        SetThresholds(Screen::width(), Screen::height());
    if (Input::touchCount() < 1)
        return;
    Touch t = Input::GetTouch(0);
    if (t.phase == TouchPhase::Began)
    {
        firstPressPos = t.position;
        isDownOnUIElement = EventSystem::IsPointerOverGameObject(t.fingerId);
        severalFingers = Input::touchCount() > 1;
        return;
    }
    if (Input::touchCount() > 1)
        severalFingers = true;
    if (t.phase != TouchPhase::Ended)
        return;
    if (severalFingers)
    {
        severalFingers = false;
        return;
    }
    secondPressPos = t.position;
    currentSwipe = secondPressPos - firstPressPos;
    DraggedDirection direction{};
    if (!Classify(currentSwipe, detectingOffsetx, detectingOffsety, direction))
        return;
    bool vertical = direction == DraggedDirection::Up || direction == DraggedDirection::Down;
    // A stroke begun on the UI needs the system's flag for its axis; without a system it is
    // dropped.
    if (isDownOnUIElement)
    {
        auto* s = system.get();
        bool allowed =
            s && (vertical ? s->isSwipeUIElementActiveVertical : s->isSwipeUIElementActiveHorizontal);
        if (!allowed)
            return;
    }
    ScreenIsDragged.Raise(direction);
}

} // namespace KelmGames::UI
