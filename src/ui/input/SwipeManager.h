// SwipeManager: turns a one-finger stroke (touch 0, from its press to its release) into one of four
// directions; a mouse makes none, nor does a stroke during which a second finger came down (a pinch).
#pragma once

#include "platform/Component.h"
#include "ui/input/TouchEvents.h"

namespace KelmGames::UI
{

class TouchAndClickHandlerSystem;

class SwipeManager : public platform::Component
{
public:
    DragEvent ScreenIsDragged;
    platform::Vector2 firstPressPos;
    platform::Vector2 secondPressPos;
    platform::Vector2 currentSwipe;
    // Thresholds in pixels: x from the screen's height / 20, y from its width / 20 (whole pixels).
    float detectingOffsety = 0.0f;
    float detectingOffsetx = 0.0f;
    bool isDownOnUIElement = false;
    // The system whose per-axis UI swipe flags apply (the one on the same object when unset).
    platform::Ref<TouchAndClickHandlerSystem> system;

    void Start() override;
    void Update() override;

    // The thresholds of a screen of this size.
    void SetThresholds(int screenWidth, int screenHeight);
    // The direction of a stroke, or none (false) when it is too short.
    static bool Classify(platform::Vector2 swipe, float offsetx, float offsety, DraggedDirection& direction);

private:
    // A second finger came down during the stroke: it was a pinch, no swipe.
    bool severalFingers = false;
    int thresholdsWidth = -1;
    int thresholdsHeight = -1;
};

} // namespace KelmGames::UI
