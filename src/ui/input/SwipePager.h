// SwipePager: turns horizontal swipes into pages of a sideways list while its object is shown (a stroke
// to the left shows the next page). Swipes that start on the list count: the pager lets the touch layer
// take them while it is enabled; a stroke that begins elsewhere (or on a popup over the list) does not. The
// page is measured from where the list stood when the finger went down, so the list's own drag on the way
// does not add to it.
#pragma once

#include "platform/Component.h"
#include "platform/ui/ScrollRect.h"
#include "ui/input/TouchEvents.h"
#include "ui/input/TouchSystemLink.h"

#include <functional>

namespace KelmGames::UI
{

class TouchAndClickHandlerSystem;

class SwipePager : public platform::Component
{
public:
    platform::Ref<platform::ScrollRect> scroll;
    // Moves the list one page (+1 next, −1 previous) from a normalised horizontal position.
    std::function<void(int direction, float fromPosition)> onPage;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    void OnSwipe(DraggedDirection direction);
    // Whether the pager's object is shown and takes input.
    bool IsShown() const;
    int pages = 0;

private:
    void Subscribe();
    TouchSystemLink link{[this](TouchAndClickHandlerSystem& s) { return Listen(s); }};
    std::vector<std::function<void()>> Listen(TouchAndClickHandlerSystem& s);
    float startPosition = 0.0f;
    // The last stroke began on the list itself (not on a popup over it or elsewhere).
    bool startedOnList = false;
    bool counted = false;
};

} // namespace KelmGames::UI
