// TouchAndClickHandlerSystem: the input layer for what is not a UI control. Turns the primary pointer
// into down, up and click events with the 2D and 3D objects under it, passes on swipes and pinches,
// and lets any number of holders block clicks, swipes and pinches by key. A touch that starts on a UI
// control is left to the UI.
#pragma once

#include "platform/core/Singleton.h"
#include "ui/input/MultiTouchManager.h"
#include "ui/input/SwipeManager.h"
#include "ui/input/TouchEvents.h"

#include <optional>
#include <string>
#include <vector>

namespace KelmGames::UI
{

class TouchAndClickHandlerSystem : public platform::Singleton<TouchAndClickHandlerSystem>
{
public:
    // The key clicks and swipes are blocked with until the scene's opening is done.
    static constexpr const char* kCloudsKey = "Clouds";
    // A press held longer than this is no click (seconds).
    static constexpr float kLongestClick = 10.0f;

    ClickEvent OnPointerDown;
    ClickEvent OnPointerClick;
    ClickEvent OnPointerUp;
    ClickEvent2D OnPointerDown2D;
    ClickEvent2D OnPointerClick2D;
    ClickEvent2D OnPointerUp2D;
    DragEvent ScreenIsDragged;
    PinchEvent OnMultiTouch;
    PinchEvent OnMultiTouchEnd;

    float distanceToIgnoreClick = 1.0f;
    bool isSwipeActive = true;
    bool clickActive = true;
    bool pinchInActive = true;
    bool isDownOnUIElement = false;
    bool active = true;
    bool isSwipeUIElementActiveVertical = false;
    bool isSwipeUIElementActiveHorizontal = false;
    platform::Vector2 startingPosition;
    platform::Vector2 endPosition;
    bool ended = false;
    float clickDuration = 0.0f;
    platform::Ref<SwipeManager> swipeManager;
    platform::Ref<MultiTouchManager> multiTouchManager;
    std::vector<std::string> swipeDisablerList;
    std::vector<std::string> clickDisablerList;
    std::vector<std::string> multiTouchDisablerList;

    // Finds the gesture managers on the same object and blocks clicks and swipes with "Clouds".
    void Awake() override;
    // Makes the object persistent.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // With a key: block / unblock by that key (each key once). With none: the global switch.
    void DisableClick(std::optional<std::string> key = std::nullopt);
    void EnableClick(std::optional<std::string> key = std::nullopt);
    void DisableSwipe(std::optional<std::string> key = std::nullopt);
    void EnableSwipe(std::optional<std::string> key = std::nullopt);
    // With no key the multi-touch manager is switched off / on too.
    void DisableMultiTouch(std::optional<std::string> key = std::nullopt);
    void EnableMultiTouch(std::optional<std::string> key = std::nullopt);
    bool IsClickActive() const;
    bool IsSwipeActive() const;
    bool IsMultiTouchBlocked() const { return !multiTouchDisablerList.empty(); }

    void EnableUIElementSwipe();
    void DisableUIElementSwipe();
    void EnableUIElementSwipeVertical() { isSwipeUIElementActiveVertical = true; }
    void DisableUIElementSwipeVertical() { isSwipeUIElementActiveVertical = false; }
    void EnableUIElementSwipeHorizontal() { isSwipeUIElementActiveHorizontal = true; }
    void DisableUIElementSwipeHorizontal() { isSwipeUIElementActiveHorizontal = false; }

    // Released in this frame, within distanceToIgnoreClick of the press and held at most 10 s.
    bool IsClicked() const;
    // Casts the ray; on a hit raises OnPointerDown with it.
    void CatchRayCast(const platform::Ray& ray);
    // The multi-touch manager's reports.
    void MultiTouch(const PinchHandling& handling);
    void MultiTouchEnd(const PinchHandling& handling);
    // The scene's opening is done: clicks and swipes are let through (unless other keys block them).
    void EnableClickAndSwipeOnCloudsOpen();
    // Whether a pinch is under way.
    bool IsPinching() const;

private:
    void OnSwipe(DraggedDirection direction);
    platform::ListenerId swipeListener = 0;
    platform::Ref<SwipeManager> wiredSwipe;
    // Whether the press of the pointer now held was seen here (a press on the UI is not).
    bool pressSeen = false;
};

} // namespace KelmGames::UI
