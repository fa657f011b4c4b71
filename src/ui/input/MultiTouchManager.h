// MultiTouchManager: turns two-finger gestures into a zoom level (closing the fingers raises it), an
// accumulated rotation and the centre's movement, reported through the touch system.
#pragma once

#include "platform/Component.h"
#include "ui/input/TouchEvents.h"

namespace KelmGames::UI
{

class TouchAndClickHandlerSystem;

class MultiTouchManager : public platform::Component
{
public:
    // Gains, authored.
    float zoomSpeed = 0.0f;
    float rotateSpeed = 0.0f;
    // Own events, not raised: listeners use the system's.
    PinchEvent OnMultiTouch;
    PinchEvent OnMultiTouchEnd;
    bool isPinch = false;
    bool isActive = true;
    // One frame in every timeDiff seconds of game time is skipped.
    float timeDiff = 0.3f;
    float timeHolds = 0.0f;
    float zoomLevel = 1.0f;
    float rotateAngle = 0.0f;
    platform::Vector2 positionChange;
    bool isFirstClick = false;
    bool isLast = false;
    platform::Vector2 firstClickPosition;
    PinchHandling handler;
    // The system reports go to (the one on the same object when unset).
    platform::Ref<TouchAndClickHandlerSystem> system;

    void Update() override;

    // The unsigned angle in degrees between two vectors (0 when one is zero).
    static float UnsignedAngle(platform::Vector2 a, platform::Vector2 b);

private:
    TouchAndClickHandlerSystem* System();
    // Copies the gesture's figures into the record sent with the reports.
    void FillHandler();
};

} // namespace KelmGames::UI
