// The trackers: TutorialTracker (what every tracker does: registering with the manager, the delayed
// activation, completion, the lifted drawing order), TutorialTrackerBase<T> (watches a T on its own
// object) and the five kinds (button, image, 2D collider, 3D collider, anywhere).
#pragma once

#include "platform/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "tutorials/ITutorialTracker.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game
{

class TutorialTracker : public platform::Component, public ITutorialTracker
{
public:
    std::string tutorialId;
    float delay = 0.0f;
    bool isActive = false;
    // The object's own canvas settings at creation (when it had a canvas).
    bool storedCanvasOverrideState = false;
    int32_t storedCanvasOverrideSortOrder = 0;
    // Components this tracker added to its object; destroyed with it on completion.
    std::vector<platform::Component*> willDestroyOnComplete;

    ~TutorialTracker() override;

    const std::string& TutorialId() const override { return tutorialId; }
    void TutorialId(const std::string& value) override { tutorialId = value; }
    bool IsActive() const override { return isActive; }
    void IsActive(bool value) override;
    float Delay() const override { return delay; }
    void Delay(float value) override { delay = value; }
    bool IsUIElement() const override;
    platform::Signal<>& OnActivate() override { return onActivate; }
    void Complete() override;
    platform::Signal<>& OnComplete() override { return onComplete; }
    int32_t SortingOrder() override;
    void SortingOrder(int32_t value) override;
    std::string ObjectName() const override;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Seconds between two looks for a tutorial manager while there is none.
    static constexpr float kManagerRetrySeconds = 1.0f;

protected:
    // The kinds' own checks, run every frame while the tracker is enabled.
    virtual void Watch() {}
    virtual void FindComponent() = 0;

private:
    void Unregister();
    platform::Canvas* EnsureCanvas();

    platform::Signal<> onActivate;
    platform::Signal<> onComplete;
    uint64_t activationTimer = 0;
    bool registered = false;
    // Frame after which (and real time at which) the next look for a manager is due.
    int64_t lookAfterFrame = -1;
    double lookAt = 0;
};

template <typename T> class TutorialTrackerBase : public TutorialTracker
{
public:
    platform::Ref<T> component;

    platform::Component* Component() const override { return component.get(); }

protected:
    void FindComponent() override
    {
        if (!component)
            component = gameObject()->GetComponent<T>();
    }
};

// Completes when its button's click signal fires.
class ButtonClickTutorialTracker : public TutorialTrackerBase<platform::Button>
{
public:
    TutorialType Type() const override { return TutorialType::BUTTON_CLICK; }
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Ref<platform::Button> listened;
    platform::ListenerId clickListener = 0;
};

// Completes when a click (press and release) lands on its image.
class ImageClickTutorialTracker : public TutorialTrackerBase<platform::Image>
{
public:
    TutorialType Type() const override { return TutorialType::IMAGE_CLICK; }

protected:
    void Watch() override;

private:
    bool pressedOnImage = false;
};

// Completes when a press starts on its 2D collider.
class Collider2DClickTutorialTracker : public TutorialTrackerBase<platform::Collider2D>
{
public:
    TutorialType Type() const override { return TutorialType::COLLIDER_2D_RAYCAST_CLICK; }

protected:
    void Watch() override;
};

// Completes when a press starts on its 3D collider.
class ColliderClickTutorialTracker : public TutorialTrackerBase<platform::Collider>
{
public:
    TutorialType Type() const override { return TutorialType::COLLIDER_RAYCAST_CLICK; }

protected:
    void Watch() override;
};

// Completes in any frame in which the primary pointer goes down anywhere on the screen.
class AnywhereClickTutorialTracker : public TutorialTrackerBase<platform::Component>
{
public:
    TutorialType Type() const override { return TutorialType::ANYWHERE_CLICK; }

protected:
    void Watch() override;
    void FindComponent() override;
};

} // namespace game
