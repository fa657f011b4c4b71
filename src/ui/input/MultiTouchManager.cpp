/*
 * Compares the first two touches with their places one frame earlier and adds the change to
 * running zoom and rotation totals. Each handled frame copies the totals into the shared handler
 * record and reports them through the system. The first frame without the gesture resets the
 * totals and reports the end once, with isLast marking that an end is still owed.
 */
#include "ui/input/MultiTouchManager.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "ui/input/TouchAndClickHandlerSystem.h"

#include <algorithm>
#include <cmath>

namespace KelmGames::UI
{
using namespace platform;

float MultiTouchManager::UnsignedAngle(Vector2 a, Vector2 b)
{
    float la = a.Length();
    float lb = b.Length();
    if (la <= 0.0f || lb <= 0.0f)
        return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    float cosine = std::clamp((a.x * b.x + a.y * b.y) / (la * lb), -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / 3.14159265358979f;
}

void MultiTouchManager::FillHandler()
{
    handler.zoomLevel = zoomLevel;
    handler.rotateAngle = rotateAngle;
    handler.positionDelta = positionChange;
}

TouchAndClickHandlerSystem* MultiTouchManager::System()
{
    if (!system)
        system = gameObject()->GetComponent<TouchAndClickHandlerSystem>();
    return system.get();
}

void MultiTouchManager::Update()
{
    TouchAndClickHandlerSystem* s = System();
    float now = static_cast<float>(Time::time());
    if (now - timeHolds > timeDiff)
    {
        timeHolds = now;
        return;
    }
    if (s && s->IsMultiTouchBlocked())
        return;
    if (Input::touchCount() > 1 && isActive)
    {
        isPinch = true;
        Touch t0 = Input::GetTouch(0);
        Touch t1 = Input::GetTouch(1);
        // Taking off the frame's movement gives the finger's previous position.
        Vector2 q0 = t0.position - t0.deltaPosition;
        Vector2 q1 = t1.position - t1.deltaPosition;
        Vector2 centre = (t0.position + t1.position) * 0.5f;
        if (!isFirstClick)
        {
            isFirstClick = true;
            firstClickPosition = centre;
        }
        float before = (q0 - q1).Length();
        float after = (t0.position - t1.position).Length();
        // With zoomSpeed 1, fingers closing from 200 to 150 pixels add 0.5.
        zoomLevel += (before - after) * zoomSpeed / 100.0f;
        rotateAngle += UnsignedAngle(q0 - q1, t0.position - t1.position) * rotateSpeed;
        // Measured from the centre where the gesture began, so it is a total and not a per-frame
        // step.
        positionChange = centre - firstClickPosition;
        FillHandler();
        if (s)
            s->MultiTouch(handler);
        isLast = true;
        return;
    }
    if (!isLast)
        return;
    zoomLevel = 1.0f;
    rotateAngle = 0.0f;
    positionChange = {};
    FillHandler();
    if (s)
        s->MultiTouchEnd(handler);
    isPinch = false;
    isFirstClick = false;
    isLast = false;
}

} // namespace KelmGames::UI
