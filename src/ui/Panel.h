// Panel: the open/closed state of a UI element with instant and animated show and hide, their sounds,
// OnShowPanel/OnHidePanel and optional self-destruction on hide; visibility goes through the canvas
// group and the layout element, never through the active flag.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Signal.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/PanelSignals.h"

#include <memory>
#include <string>

namespace KelmGames::UI
{

enum class PanelState
{
    Open = 0,
    Close = 1,
};

enum class PanelAnimation
{
    None = 0,
    Scale = 1,
    Slide = 2,
};

class Panel : public platform::Component, public platform::IPanelSignals
{
public:
    PanelState panelState = PanelState::Open;
    bool DestroyOnHide = false;
    // The panel never touches its layout element.
    bool IgnoreLayout = false;
    // Raised at the end of an animated show / hide.
    platform::Signal<> OnShowPanel;
    platform::Signal<> OnHidePanel;
    // The element moved and scaled; none: the panel's own element.
    platform::ObjectRef AnimationTargetPanel;
    // Animations advance by real time instead of game time.
    bool TimeScaleIndependent = false;
    float AnimationDelay = 0.0f;
    float OpenSpeedMultiplier = 1.0f;
    PanelAnimation OpenAnimation = PanelAnimation::None;
    platform::Vector2 OpenStartPosition;
    platform::Vector2 OpenTargetPosition;
    // When set, its local position overrides OpenTargetPosition and CloseStartPosition at each slide.
    platform::ObjectRef OpenTargetTransform;
    std::shared_ptr<platform::AudioClip> OpenCustomSound;
    std::string OpenPanelSoundEffect = "PopupOpen";
    // The last animation sequence built by this panel.
    platform::Sequence sequence;
    float CloseSpeedMultiplier = 1.0f;
    PanelAnimation CloseAnimation = PanelAnimation::None;
    platform::Vector2 CloseStartPosition;
    platform::Vector2 CloseTargetPosition;
    // When set, its local position overrides CloseTargetPosition at each close slide.
    platform::ObjectRef CloseTargetTransfrom;
    std::shared_ptr<platform::AudioClip> CloseCustomSound;
    std::string ClosePanelSoundEffect = "PopupClose";

    bool isOpen() const { return panelState == PanelState::Open; }
    // The engine's view of the panel (IPanelSignals).
    platform::Signal<>& ShownSignal() override { return OnShowPanel; }
    platform::Signal<>& HiddenSignal() override { return OnHidePanel; }
    bool IsPanelOpen() const override { return isOpen(); }
    void ShowAnimated() override { ShowPanelAnimated(); }
    void HideAnimated() override { HidePanelAnimated(); }
    // The canvas group and layout element on the panel's own element, cached on first use.
    platform::CanvasGroup* CanvasGroup();
    platform::LayoutElement* LayoutElement();

    virtual void TooglePanel();
    // Instant show with the open sound; raises no event.
    virtual void ShowPanel();
    virtual void ShowPanelAnimated();
    // Instant hide with the close sound; honours DestroyOnHide; raises no event.
    virtual void HidePanel();
    // Instant hide without sound; destroys the object when the argument is true.
    virtual void HidePanel(bool destroyOnHide);
    virtual void HidePanelAnimated();

    // Applies visibility values; false (nothing applied) when a needed component is missing.
    bool SetPanel(bool ignoreLayout, float alpha, bool blockRaycast, bool interactable);
    bool ApplyVisible() { return SetPanel(false, 1.0f, true, true); }
    bool ApplyHidden() { return SetPanel(true, 0.0f, false, false); }
    // Plays the custom clip, else the named sound, through the audio manager (when there is one).
    static void PlaySound(const std::shared_ptr<platform::AudioClip>& clip, const std::string& soundName);
    // The unit axis of the vector's sign; x wins over y.
    static platform::Vector2 GetDirection(platform::Vector2 v);

    // The animation target's object.
    platform::GameObject* Target() const;

protected:
    void DestroySelf();

private:
    void CompleteRunning();
    platform::Vector3 TargetScale() const;
    void SetTargetScale(platform::Vector3 scale) const;

    platform::Ref<platform::CanvasGroup> cachedGroup;
    platform::Ref<platform::LayoutElement> cachedLayout;
};

} // namespace KelmGames::UI
